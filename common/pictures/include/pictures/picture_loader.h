// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Decoding the kit's pictures from the resources a program carries (see
// kit_add_pictures in KitPictures.cmake).

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace kit {

// Resource paths of the three pictures.
inline const QString kFrogAnatomyPicturePath = QStringLiteral(":/pictures/frog_anatomy_picture.wmf");
inline const QString kFrogPhotoPath = QStringLiteral(":/pictures/frog_photo.jpg");
inline const QString kCreditsPicturePath = QStringLiteral(":/pictures/credits_picture.jpg");

// The same drawings rendered again at 2 and 3 times the largest rectangle a
// program draws each in, for screens that show it with more device pixels
// than its bitmap has.
inline const QStringList kFrogAnatomyPictureRenderPaths{
    QStringLiteral(":/pictures/frog_anatomy_picture_2x.png"),
    QStringLiteral(":/pictures/frog_anatomy_picture_3x.png")};
inline const QStringList kFrogPhotoRenderPaths{
    QStringLiteral(":/pictures/frog_photo_2x.jpg"), QStringLiteral(":/pictures/frog_photo_3x.jpg")};
inline const QStringList kCreditsPictureRenderPaths{
    QStringLiteral(":/pictures/credits_picture_2x.jpg"), QStringLiteral(":/pictures/credits_picture_3x.jpg")};

// An image that is read from its file the first time it is asked for, and
// kept from then on (copies share it): the renders of a picture cost a
// program on a screen that never draws them only a look at their headers.
// Copies are used from one thread, the one that made the first.
class DeferredImage
{
public:
    DeferredImage() = default;
    // Reads nothing yet; size() reads the file's header when first asked,
    // and is empty when the file cannot be read.
    explicit DeferredImage(const QString &path);
    // An image already at hand.
    DeferredImage(const QImage &image);

    QSize size() const;
    // Decoded on the first call, or waited for if decodeAhead() started it;
    // a null image if the file cannot be decoded.
    const QImage &image() const;
    // Starts decoding on a thread of its own, for an image that will be
    // asked for soon: a window decodes the picture it will draw while it
    // builds its controls. Does nothing once decoding has started.
    void decodeAhead() const;

private:
    struct Shared;
    std::shared_ptr<Shared> m_shared;
};

struct DecodedPicture
{
    // The bitmap; for the metafile an 8-bit indexed image with its colour table.
    QImage image;
    // Where the image lands in the rectangle the picture is drawn into, as
    // fractions of that rectangle: the metafile's blit destination within
    // its window, the whole rectangle for a JPEG.
    QRectF placement{0.0, 0.0, 1.0, 1.0};
    // What the picture shows, in words, for those who cannot see it; the
    // controls that show the picture take it as their accessible name.
    QString title;
    // The drawing again at more pixels, smallest first, each laid over the
    // same placement as image; empty for a picture that has only its bitmap.
    QList<DeferredImage> renders = {};
};

// A metafile (recognised by its placeable key) or any image Qt reads,
// JPEG included. On failure: nothing, and the reason in error if given.
std::optional<DecodedPicture> loadPicture(const QString &path, QString *error = nullptr);

// The bitmap of a placeable metafile held in memory.
std::optional<DecodedPicture> decodeMetafile(const QByteArray &data, QString *error = nullptr);

// The part of target that the picture's image covers.
QRectF imageRectIn(const DecodedPicture &picture, const QRectF &target);

} // namespace kit
