// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "resourcepictures.h"

#include <QDebug>

#include <utility>

namespace kit {

namespace {

Picture fromResource(const QString &path, const QStringList &renderPaths, const QString &title)
{
    QString error;
    std::optional<Picture> picture = loadPicture(path, &error);
    if (!picture) {
        qWarning().noquote() << "cannot show" << path << ":" << error;
        Picture missing;
        missing.title = title;
        return missing;
    }
    picture->title = title;
    // A render that is missing only costs sharpness: the bitmap still shows.
    // The renders are decoded when a screen first needs one.
    for (const QString &renderPath : renderPaths) {
        DeferredImage render(renderPath);
        if (render.size().isEmpty())
            qWarning().noquote() << "drawing without" << renderPath;
        else
            picture->renders.append(render);
    }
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
