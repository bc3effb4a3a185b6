// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "resourcepictures.h"

#include "startuptrace.h"

#include <QDebug>

#include <utility>

namespace kit {

namespace {

Picture fromResource(const QString &path, const QStringList &renderPaths, const QString &title)
{
    QString error;
    std::optional<Picture> picture = loadPicture(path, &error);
    markStartup("picture", path.section(QLatin1Char('/'), -1));
    if (!picture) {
        qWarning().noquote() << "cannot show" << path << ":" << error;
        Picture missing;
        missing.title = title;
        return missing;
    }
    picture->title = title;
    // The renders are looked at only when a screen first needs one: a render
    // that is missing then only costs sharpness, and the bitmap still shows.
    for (const QString &renderPath : renderPaths)
        picture->renders.append(DeferredImage(renderPath));
    return *std::move(picture);
}

} // namespace

Picture frogAnatomyPicture()
{
    // The title painted into the picture's corner.
    return fromResource(kFrogAnatomyPicturePath, kFrogAnatomyPictureRenderPaths,
        QStringLiteral("Вскрытая самка травяной лягушки"));
}

Picture frogPhoto()
{
    return fromResource(kFrogPhotoPath, kFrogPhotoRenderPaths, QStringLiteral("Фотография лягушки"));
}

Picture creditsPicture()
{
    return fromResource(kCreditsPicturePath, kCreditsPictureRenderPaths, QStringLiteral("Портрет автора"));
}

} // namespace kit
