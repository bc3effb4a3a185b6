// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "picturepainter.h"

#include <QPaintDevice>

#include <algorithm>
#include <cmath>
#include <deque>
#include <list>
#include <utility>
#include <vector>

namespace kit {

namespace {

// The share of each source pixel in one output pixel along one axis.
struct Tap
{
    int source;
    float weight;
};

// For output pixels first..first+count-1 of a device axis on which the
// picture's sourceSize pixels span [start, start + length): the source
// pixels each one covers, weighted by the length of the overlap. Output
// pixels partly or wholly beyond the span take the nearest source pixels.
std::vector<std::vector<Tap>> taps(int first, int count, double start, double length, int sourceSize)
{
    const double perOutput = sourceSize / length;
    std::vector<std::vector<Tap>> all(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        double from = (first + i - start) * perOutput;
        double to = (first + i + 1 - start) * perOutput;
        from = std::clamp(from, 0.0, double(sourceSize));
        to = std::clamp(to, 0.0, double(sourceSize));
        std::vector<Tap> &out = all[static_cast<std::size_t>(i)];
        if (to - from < 1e-9) {
            out.push_back({std::clamp(static_cast<int>(from), 0, sourceSize - 1), 1.0f});
            continue;
        }
        for (int s = static_cast<int>(std::floor(from)); s < to && s < sourceSize; ++s) {
            const double overlap = std::min(to, s + 1.0) - std::max(from, double(s));
            if (overlap > 1e-9)
                out.push_back({s, static_cast<float>(overlap / (to - from))});
        }
    }
    return all;
}

// The source rows resampled across onto the device columns, made when an
// output row first needs one. The rows an output row needs never lie above
// those of the row before it, so only the few rows still ahead are kept, not
// a copy of the whole picture.
class RowsAcross
{
public:
    RowsAcross(const QImage &image, const std::vector<std::vector<Tap>> &columns)
        : m_image(image)
        , m_columns(columns)
    {
    }

    // Forgets the rows above source row first.
    void dropAbove(int first)
    {
        while (m_first < first && !m_rows.empty()) {
            m_spare.push_back(std::move(m_rows.front()));
            m_rows.pop_front();
            ++m_first;
        }
        if (m_rows.empty())
            m_first = std::max(m_first, first);
    }

    // Four floats (alpha, red, green, blue) per device column.
    const float *row(int source)
    {
        while (m_first + static_cast<int>(m_rows.size()) <= source)
            m_rows.push_back(across(m_first + static_cast<int>(m_rows.size())));
        return m_rows[static_cast<std::size_t>(source - m_first)].data();
    }

private:
    std::vector<float> across(int y)
    {
        std::vector<float> out;
        if (!m_spare.empty()) {
            out = std::move(m_spare.back());
            m_spare.pop_back();
        }
        out.resize(m_columns.size() * 4);
        const QRgb *line = reinterpret_cast<const QRgb *>(m_image.constScanLine(y));
        float *pixel = out.data();
        for (const std::vector<Tap> &column : m_columns) {
            float a = 0, r = 0, g = 0, b = 0;
            for (const Tap &tap : column) {
                const QRgb p = line[tap.source];
                a += tap.weight * qAlpha(p);
                r += tap.weight * qRed(p);
                g += tap.weight * qGreen(p);
                b += tap.weight * qBlue(p);
            }
            pixel[0] = a;
            pixel[1] = r;
            pixel[2] = g;
            pixel[3] = b;
            pixel += 4;
        }
        return out;
    }

    const QImage &m_image;
    const std::vector<std::vector<Tap>> &m_columns;
    std::deque<std::vector<float>> m_rows;
    std::vector<std::vector<float>> m_spare;
    int m_first = 0;
};

// A channel's sum to the nearest level; sums are never negative, so adding a
// half and cutting off rounds halves up, as std::lround would, without its call.
int level(float sum)
{
    return std::min(static_cast<int>(sum + 0.5f), 255);
}

QImage resampled(const QImage &source, const QRect &pixels, const QRectF &span)
{
    // An opaque 32-bit image (a decoded render) already holds its pixels as
    // the premultiplied ones read below: it is read as it is, not copied.
    const bool readable =
        source.format() == QImage::Format_RGB32 || source.format() == QImage::Format_ARGB32_Premultiplied;
    const QImage image = readable ? source : source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const auto columns = taps(pixels.left(), pixels.width(), span.left(), span.width(), image.width());
    const auto rows = taps(pixels.top(), pixels.height(), span.top(), span.height(), image.height());

    // Across first, then down.
    RowsAcross across(image, columns);
    const int width = pixels.width();
    QImage result(pixels.size(), QImage::Format_ARGB32_Premultiplied);
    // The rows one output row takes, with their weights; a kept row stays
    // where it is while more are made.
    std::vector<std::pair<const float *, float>> inputs;
    for (int y = 0; y < pixels.height(); ++y) {
        const std::vector<Tap> &down = rows[static_cast<std::size_t>(y)];
        across.dropAbove(down.front().source);
        inputs.clear();
        for (const Tap &tap : down)
            inputs.emplace_back(across.row(tap.source), tap.weight);
        QRgb *line = reinterpret_cast<QRgb *>(result.scanLine(y));
        for (int x = 0; x < width; ++x) {
            float a = 0, r = 0, g = 0, b = 0;
            for (const auto &[row, weight] : inputs) {
                const float *in = row + static_cast<std::size_t>(x) * 4;
                a += weight * in[0];
                r += weight * in[1];
                g += weight * in[2];
                b += weight * in[3];
            }
            line[x] = qRgba(level(r), level(g), level(b), level(a));
        }
    }
    return result;
}

// Windows repaint the same picture at the same place again and again; a few
// resampled pictures are kept.
struct Resampled
{
    qint64 key;
    QRect pixels;
    QRectF span;
    QImage image;
};

// The resampled device pixels, and where they lie in the returned image.
// Each device pixel depends only on where it lies in the span, so a kept
// picture that covers the pixels asked for serves them too: a picture box
// paints the picture under its border, and its client area again inside it.
std::pair<const QImage &, QRect> cachedResampled(
    const QImage &source, const QRect &pixels, const QRectF &span)
{
    static std::list<Resampled> cache;
    for (auto it = cache.begin(); it != cache.end(); ++it) {
        if (it->key == source.cacheKey() && it->span == span && it->pixels.contains(pixels)) {
            cache.splice(cache.begin(), cache, it);
            return {cache.front().image, pixels.translated(-cache.front().pixels.topLeft())};
        }
    }
    cache.push_front({source.cacheKey(), pixels, span, resampled(source, pixels, span)});
    if (cache.size() > 8)
        cache.pop_back();
    return {cache.front().image, QRect(QPoint(0, 0), pixels.size())};
}

// A bitmap enlarged by at most this much on each axis is drawn from its own
// pixels: at 100 % the atlas stretches its 308 x 400 bitmap over 325 x 394
// screen pixels, and keeps exactly that stretch of the bitmap.
constexpr double kBitmapEnlargementKept = 1.1;

// The image whose pixels are resampled onto a span of the device: the bitmap
// while it is hardly enlarged; otherwise the smallest render that covers the
// span without being enlarged (reduced by area, it stays as sharp as the
// screen), or the largest render when none is large enough.
const QImage &sourceFor(const Picture &picture, const QSizeF &span)
{
    constexpr double kSlack = 1e-6;
    const auto covers = [&span](const QSize &size, double enlargement) {
        return span.width() <= size.width() * enlargement + kSlack
            && span.height() <= size.height() * enlargement + kSlack;
    };
    if (picture.renders.isEmpty() || covers(picture.image.size(), kBitmapEnlargementKept))
        return picture.image;
    const DeferredImage *chosen = &picture.renders.last();
    for (const DeferredImage &render : picture.renders)
        if (covers(render.size(), 1.0)) {
            chosen = &render;
            break;
        }
    // A render that cannot be decoded leaves the bitmap.
    const QImage &image = chosen->image();
    return image.isNull() ? picture.image : image;
}

} // namespace

void drawStretched(QPainter &painter, const Picture &picture, const QRectF &target, const QRectF &cover)
{
    if (picture.image.isNull() || target.isEmpty())
        return;
    const QTransform toDevice = painter.deviceTransform();
    if (toDevice.type() > QTransform::TxScale) {
        // Turned or sheared: no device grid to resample onto.
        painter.save();
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        const QRectF shown = imageRectIn(picture, target);
        painter.drawImage(shown, sourceFor(picture, toDevice.mapRect(shown).size()));
        painter.restore();
        return;
    }
    // Where the bitmap lies on the device, and the device pixels it touches.
    const QRectF span = toDevice.mapRect(imageRectIn(picture, target));
    const QRectF area = toDevice.mapRect(cover.isEmpty() ? target : cover.united(target));
    constexpr double kSlack = 1e-6;
    const int left = static_cast<int>(std::floor(area.left() + kSlack));
    const int top = static_cast<int>(std::floor(area.top() + kSlack));
    const int right = static_cast<int>(std::ceil(area.right() - kSlack));
    const int bottom = static_cast<int>(std::ceil(area.bottom() - kSlack));
    const QRect pixels(QPoint(left, top), QPoint(right - 1, bottom - 1));
    if (pixels.isEmpty())
        return;
    const auto [image, part] = cachedResampled(sourceFor(picture, span.size()), pixels, span);

    // One image pixel on one device pixel.
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setTransform(QTransform());
    painter.setTransform(painter.deviceTransform().inverted());
    painter.drawImage(QPointF(left, top), image, part);
    painter.restore();
}

void drawUnscaled(QPainter &painter, const Picture &picture, const QPointF &topLeft)
{
    if (picture.image.isNull())
        return;
    // One bitmap pixel on one device pixel at 100 %; on a denser screen the
    // same logical rectangle from the renders.
    const QSizeF size(picture.image.width(), picture.image.height());
    drawStretched(painter, picture, QRectF(topLeft, size));
}

} // namespace kit
