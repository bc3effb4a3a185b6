/*
 * Loads the kit's three pictures from their resource paths through one helper, which turns a
 * failed load into an empty Picture and a logged warning with the reason.
 */
#include "pictures.h"

#include <QDebug>

#include <utility>

namespace kit {

namespace {

Picture fromResource(const QString& path)
{
    QString error;
    std::optional<Picture> picture = loadPicture(path, &error);
    if (!picture) {
        qWarning().noquote() << "cannot show" << path << ":" << error;
        return {};
    }
    return *std::move(picture);
}

} // namespace

Picture frogAnatomyPicture() { return fromResource(frogAnatomyPicturePath); }

Picture frogPhoto() { return fromResource(frogPhotoPath); }

Picture creditsPicture() { return fromResource(creditsPicturePath); }

} // namespace kit
