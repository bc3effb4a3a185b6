// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "picturepainter.h"

#include "startuptrace.h"

#include <QPaintDevice>

#include <algorithm>
#include <cmath>
#include <list>
#include <utility>
#include <vector>

namespace kit {

namespace {

// The source pixels each output pixel along one axis covers, weighted by the
// length of the overlap: output i takes source[i * perOutput + j] by
// weight[i * perOutput + j]. Every output has perOutput taps; the lists of
// outputs that cover fewer pixels are filled up with taps of weight 0, which
// add nothing, so that every output is worked out by the same steps.
struct Taps
{
    int perOutput = 1;
    std::vector<int> source;
    std::vector<float> weight;
};

// The taps of output pixels first..first+count-1 of a device axis on which
// the picture's sourceSize pixels span [start, start + length). Output pixels
// partly or wholly beyond the span take the nearest source pixels.
Taps taps(int first, int count, double start, double length, int sourceSize)
{
    const double perOutput = sourceSize / length;
    std::vector<std::vector<std::pair<int, float>>> lists(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        double from = (first + i - start) * perOutput;
        double to = (first + i + 1 - start) * perOutput;
        from = std::clamp(from, 0.0, double(sourceSize));
        to = std::clamp(to, 0.0, double(sourceSize));
        auto &list = lists[static_cast<std::size_t>(i)];
        if (to - from >= 1e-9) {
            for (int s = static_cast<int>(std::floor(from)); s < to && s < sourceSize; ++s) {
                const double overlap = std::min(to, s + 1.0) - std::max(from, double(s));
                if (overlap > 1e-9)
                    list.emplace_back(s, static_cast<float>(overlap / (to - from)));
            }
        }
        // Beyond the span, or over too little of it to weigh: the nearest pixel.
        if (list.empty())
            list.emplace_back(std::clamp(static_cast<int>(from), 0, sourceSize - 1), 1.0f);
    }
    Taps all;
    for (const auto &list : lists)
        all.perOutput = std::max(all.perOutput, static_cast<int>(list.size()));
    all.source.reserve(lists.size() * static_cast<std::size_t>(all.perOutput));
    all.weight.reserve(all.source.capacity());
    for (const auto &list : lists)
        for (int j = 0; j < all.perOutput; ++j) {
            const bool covered = j < static_cast<int>(list.size());
            all.source.push_back(covered ? list[std::size_t(j)].first : list.back().first);
            all.weight.push_back(covered ? list[std::size_t(j)].second : 0.0f);
        }
    return all;
}

// The four channels of a pixel as floats, in the order of its bytes in
// memory, side by side so that the compiler can work on all four at once.
// Each channel is worked out on its own, so the order does not matter as long
// as the result is written back in the same order.
struct Channels
{
    float v[4];
};

// One source row resampled across onto the device columns. With the tap
// count known to the compiler, the loop over the taps unrolls.
template<int KnownTaps>
void resampleAcross(const Channels *row, const Taps &columns, int width, Channels *out)
{
    const int count = KnownTaps > 0 ? KnownTaps : columns.perOutput;
    const int *source = columns.source.data();
    const float *weight = columns.weight.data();
    for (int x = 0; x < width; ++x, source += count, weight += count) {
        Channels sum{{0, 0, 0, 0}};
        for (int j = 0; j < count; ++j) {
            const Channels &pixel = row[source[j]];
            for (int c = 0; c < 4; ++c)
                sum.v[c] += weight[j] * pixel.v[c];
        }
        out[x] = sum;
    }
}

using AcrossFunction = void (*)(const Channels *, const Taps &, int, Channels *);

AcrossFunction acrossFor(int taps)
{
    switch (taps) {
    case 1:
        return &resampleAcross<1>;
    case 2:
        return &resampleAcross<2>;
    case 3:
        return &resampleAcross<3>;
    case 4:
        return &resampleAcross<4>;
    default:
        return &resampleAcross<0>;
    }
}

// Whether the span halves the image exactly, its pixels on the device's
// own: a render drawn at the scale it was made for.
bool halves(const QImage &image, const QRect &pixels, const QRectF &span)
{
    return span == QRectF(pixels) && 2 * pixels.width() == image.width()
        && 2 * pixels.height() == image.height();
}

// Each device pixel the mean of the two by two pixels under it, to the
// nearest level, halves up. Worked out on two channels at once in the
// halves of a 32-bit word; the general path's float sums of such a halving
// are exact quarters, so both give the same levels.
QImage halved(const QImage &image, QImage::Format format)
{
    QImage result(image.width() / 2, image.height() / 2, format);
    constexpr quint32 kEvenBytes = 0x00FF00FF;
    constexpr quint32 kHalf = 0x00020002;
    for (int y = 0; y < result.height(); ++y) {
        const auto *upper = reinterpret_cast<const quint32 *>(image.constScanLine(2 * y));
        const auto *lower = reinterpret_cast<const quint32 *>(image.constScanLine(2 * y + 1));
        auto *out = reinterpret_cast<quint32 *>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x, upper += 2, lower += 2) {
            const quint32 even = (upper[0] & kEvenBytes) + (upper[1] & kEvenBytes) + (lower[0] & kEvenBytes)
                + (lower[1] & kEvenBytes) + kHalf;
            const quint32 odd = ((upper[0] >> 8) & kEvenBytes) + ((upper[1] >> 8) & kEvenBytes)
                + ((lower[0] >> 8) & kEvenBytes) + ((lower[1] >> 8) & kEvenBytes) + kHalf;
            out[x] = ((even >> 2) & kEvenBytes) | (((odd >> 2) & kEvenBytes) << 8);
        }
    }
    return result;
}

// Each device pixel is the area-weighted average of the source pixels under
// it: across first, then down. The source rows resampled across are kept in
// a ring of as many rows as one output row takes at most, since the rows an
// output row needs never lie above those of the row before it.
QImage resampled(const QImage &source, const QRect &pixels, const QRectF &span)
{
    // An opaque 32-bit image (a decoded render) already holds its pixels as
    // the premultiplied ones read below: it is read as it is, not copied.
    const bool readable =
        source.format() == QImage::Format_RGB32 || source.format() == QImage::Format_ARGB32_Premultiplied;
    const QImage image = readable ? source : source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Opaque in, opaque out: the window system then copies the pixels
    // instead of blending them.
    const QImage::Format format =
        source.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    if (halves(image, pixels, span))
        return halved(image, format);
    const Taps columns = taps(pixels.left(), pixels.width(), span.left(), span.width(), image.width());
    const Taps rows = taps(pixels.top(), pixels.height(), span.top(), span.height(), image.height());
    const int width = pixels.width();
    const int sourceWidth = image.width();
    const int ringRows = rows.perOutput;
    const AcrossFunction across = acrossFor(columns.perOutput);

    std::vector<Channels> unpacked(static_cast<std::size_t>(sourceWidth));
    std::vector<Channels> ring(static_cast<std::size_t>(ringRows) * static_cast<std::size_t>(width));
    std::vector<int> ringHolds(static_cast<std::size_t>(ringRows), -1);
    const auto rowAcross = [&](int y) -> const Channels * {
        const std::size_t slot = static_cast<std::size_t>(y % ringRows);
        Channels *out = ring.data() + slot * static_cast<std::size_t>(width);
        if (ringHolds[slot] == y)
            return out;
        ringHolds[slot] = y;
        const uchar *bytes = image.constScanLine(y);
        for (int x = 0; x < sourceWidth; ++x, bytes += 4)
            for (int c = 0; c < 4; ++c)
                unpacked[std::size_t(x)].v[c] = bytes[c];
        across(unpacked.data(), columns, width, out);
        return out;
    };

    QImage result(pixels.size(), format);
    std::vector<Channels> sum(static_cast<std::size_t>(width));
    for (int y = 0; y < pixels.height(); ++y) {
        std::fill(sum.begin(), sum.end(), Channels{{0, 0, 0, 0}});
        for (int j = 0; j < ringRows; ++j) {
            const std::size_t tap =
                static_cast<std::size_t>(y) * static_cast<std::size_t>(ringRows) + std::size_t(j);
            const float weight = rows.weight[tap];
            if (weight == 0.0f)
                continue;
            const Channels *in = rowAcross(rows.source[tap]);
            for (int x = 0; x < width; ++x)
                for (int c = 0; c < 4; ++c)
                    sum[std::size_t(x)].v[c] += weight * in[x].v[c];
        }
        // Sums are never negative: adding a half and cutting off rounds to
        // the nearest level.
        uchar *bytes = result.scanLine(y);
        for (int x = 0; x < width; ++x, bytes += 4)
            for (int c = 0; c < 4; ++c)
                bytes[c] = static_cast<uchar>(std::min(sum[std::size_t(x)].v[c] + 0.5f, 255.0f));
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
    markStartup("resampled", QStringLiteral("%1x%2").arg(pixels.width()).arg(pixels.height()));
    if (cache.size() > 8)
        cache.pop_back();
    return {cache.front().image, QRect(QPoint(0, 0), pixels.size())};
}

// A bitmap enlarged by at most this much on each axis is drawn from its own
// pixels: at 100 % the atlas stretches its 308 x 400 bitmap over 325 x 394
// screen pixels, and keeps exactly that stretch of the bitmap.
constexpr double kBitmapEnlargementKept = 1.1;

// The render whose pixels are resampled onto a span of the device, or none
// for the bitmap: the bitmap while it is hardly enlarged; otherwise the
// smallest render that covers the span without being enlarged (reduced by
// area, it stays as sharp as the screen), or the largest render when none is
// large enough.
const DeferredImage *renderFor(const Picture &picture, const QSizeF &span)
{
    constexpr double kSlack = 1e-6;
    const auto covers = [&span](const QSize &size, double enlargement) {
        return span.width() <= size.width() * enlargement + kSlack
            && span.height() <= size.height() * enlargement + kSlack;
    };
    if (picture.renders.isEmpty() || covers(picture.image.size(), kBitmapEnlargementKept))
        return nullptr;
    for (const DeferredImage &render : picture.renders)
        if (covers(render.size(), 1.0))
            return &render;
    return &picture.renders.last();
}

const QImage &sourceFor(const Picture &picture, const QSizeF &span)
{
    const DeferredImage *render = renderFor(picture, span);
    if (render == nullptr)
        return picture.image;
    // A render that cannot be decoded leaves the bitmap.
    const QImage &image = render->image();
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

void prepareStretched(const Picture &picture, const QSizeF &target, qreal devicePixelRatio)
{
    const QRectF shown = imageRectIn(picture, QRectF(QPointF(0, 0), target));
    if (const DeferredImage *render = renderFor(picture, shown.size() * devicePixelRatio))
        render->decodeAhead();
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
