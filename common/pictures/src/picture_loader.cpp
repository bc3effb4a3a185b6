// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pictures/picture_loader.h"

#include "pictures/metafile.h"

#include <QBuffer>
#include <QDebug>
#include <QFile>
#include <QImageReader>
#include <QThread>

#include <cstring>
#include <string>

namespace kit {

namespace {

bool fail(QString *error, const QString &text)
{
    if (error != nullptr)
        *error = text;
    return false;
}

// Compares the first four bytes with 0x9AC6CDD7 stored low byte first. Shorter data, empty data
// included, counts as no metafile, so loadPicture() hands it to Qt's image reader.
bool looksLikeMetafile(const QByteArray &data)
{
    static const char key[4] = {'\xD7', '\xCD', '\xC6', '\x9A'};
    return data.size() >= 4 && std::memcmp(data.constData(), key, sizeof key) == 0;
}

QImage toImage(const wmf::Bitmap &bitmap)
{
    QImage image(bitmap.width, bitmap.height, QImage::Format_Indexed8);
    QList<QRgb> table;
    table.reserve(static_cast<qsizetype>(bitmap.colours.size()));
    // Colours are read as 0xRRGGBB: 0xFF8000 gives red 255, green 128, blue 0.
    for (std::uint32_t colour : bitmap.colours)
        table.append(qRgb(static_cast<int>((colour >> 16) & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
            static_cast<int>(colour & 0xFF)));
    image.setColorTable(table);
    const std::size_t width = static_cast<std::size_t>(bitmap.width);
    // Rows are copied one at a time because QImage pads each scan line to a multiple of four bytes
    // while bitmap.pixels is packed: at width 223 the lines start 224 bytes apart, the source rows
    // 223.
    for (int y = 0; y < bitmap.height; ++y)
        std::memcpy(image.scanLine(y), bitmap.pixels.data() + static_cast<std::size_t>(y) * width, width);
    return image;
}

} // namespace

// The state that copies of a DeferredImage hold together, so a decode through one serves the
// others. Nothing here is locked: calls on copies of one image need to stay on one thread.
struct DeferredImage::Shared
{
    // The worker uses this object through a raw pointer, so it must have finished before the
    // members go.
    ~Shared()
    {
        if (decoding)
            decoding->wait();
    }

    // On whichever thread decodes it; the image and the error are read only
    // once that thread has finished.
    void decode()
    {
        QImageReader reader(path);
        image = reader.read();
        if (image.isNull())
            error = reader.errorString();
    }

    QString path;
    // Empty until size() first asks the file; an invalid answer is kept as well.
    std::optional<QSize> size;
    QImage image;
    QString error;
    // Set by image() when it takes the result, not by decode(), so it is still false while a
    // worker runs or has finished unasked.
    bool decoded = false;
    std::unique_ptr<QThread> decoding;
};

DeferredImage::DeferredImage(const QString &path)
    : m_shared(std::make_shared<Shared>())
{
    m_shared->path = path;
}

DeferredImage::DeferredImage(const QImage &image)
    : m_shared(std::make_shared<Shared>())
{
    m_shared->size = image.size();
    m_shared->image = image;
    m_shared->decoded = true;
}

QSize DeferredImage::size() const
{
    if (!m_shared)
        return {};
    if (!m_shared->size)
        m_shared->size = QImageReader(m_shared->path).size();
    return *m_shared->size;
}

const QImage &DeferredImage::image() const
{
    static const QImage none;
    if (!m_shared)
        return none;
    if (!m_shared->decoded) {
        // Set before the outcome is known: a failed read is reported once, and later calls return
        // the same null image without trying again.
        m_shared->decoded = true;
        if (m_shared->decoding) {
            // Returns at once if the worker is already done.
            m_shared->decoding->wait();
            m_shared->decoding.reset();
        } else {
            m_shared->decode();
        }
        if (m_shared->image.isNull())
            qWarning().noquote() << "cannot read" << m_shared->path << ":" << m_shared->error;
    }
    return m_shared->image;
}

void DeferredImage::decodeAhead() const
{
    if (!m_shared || m_shared->decoded || m_shared->decoding)
        return;
    Shared *shared = m_shared.get();
    m_shared->decoding.reset(QThread::create([shared] { shared->decode(); }));
    m_shared->decoding->start();
}

std::optional<DecodedPicture> decodeMetafile(const QByteArray &data, QString *error)
{
    std::string problem;
    const auto file = wmf::readMetafile(reinterpret_cast<const std::uint8_t *>(data.constData()),
        static_cast<std::size_t>(data.size()), &problem);
    if (!file) {
        fail(error, QString::fromStdString(problem));
        return std::nullopt;
    }
    const wmf::Rect &window = file->window;
    const wmf::Rect &dest = file->blit.destination;
    const wmf::Rect &source = file->blit.source;
    const wmf::Bitmap &bitmap = file->blit.bitmap;
    if (source.x != 0 || source.y != 0 || source.width != bitmap.width || source.height != bitmap.height) {
        fail(error,
            QStringLiteral("the blit copies only part of its %1 x %2 bitmap")
                .arg(bitmap.width)
                .arg(bitmap.height));
        return std::nullopt;
    }
    DecodedPicture picture;
    picture.image = toImage(bitmap);
    // Fractions of the window, measured from its origin. In the anatomy picture a blit at x 531,
    // 1565 units wide, in a window from 531, 1566 wide, gives x 0 and width 1565 / 1566, about
    // 0.9994.
    picture.placement =
        QRectF(double(dest.x - window.x) / window.width, double(dest.y - window.y) / window.height,
            double(dest.width) / window.width, double(dest.height) / window.height);
    return picture;
}

std::optional<DecodedPicture> loadPicture(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        fail(error, QStringLiteral("cannot open %1: %2").arg(path, file.errorString()));
        return std::nullopt;
    }
    const QByteArray data = file.readAll();
    // The content decides, not the ending of the file name.
    if (looksLikeMetafile(data)) {
        QString problem;
        auto picture = decodeMetafile(data, &problem);
        if (!picture)
            fail(error, QStringLiteral("%1: %2").arg(path, problem));
        return picture;
    }

    QBuffer buffer;
    buffer.setData(data);
    QImageReader reader(&buffer);
    QImage image = reader.read();
    if (image.isNull()) {
        fail(error, QStringLiteral("%1: %2").arg(path, reader.errorString()));
        return std::nullopt;
    }
    return DecodedPicture{image, {0.0, 0.0, 1.0, 1.0}, {}};
}

// Scales the placement to the target and moves it there: placement (0.25, 0, 0.5, 1) in a target
// at (10, 20) of 100 x 200 gives a rectangle at (35, 20) of 50 x 200.
QRectF imageRectIn(const DecodedPicture &picture, const QRectF &target)
{
    const QRectF &p = picture.placement;
    return {target.x() + p.x() * target.width(), target.y() + p.y() * target.height(),
        p.width() * target.width(), p.height() * target.height()};
}

} // namespace kit
