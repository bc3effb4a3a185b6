#include "pictures.h"

#include "kit/picture_loader.h"

#include <QDebug>

namespace kit {

namespace {

Picture fromResource(const QString& path)
{
    QString error;
    const std::optional<DecodedPicture> decoded = loadPicture(path, &error);
    if (!decoded) {
        qWarning().noquote() << "cannot show" << path << ":" << error;
        return {};
    }
    return {decoded->image, decoded->placement};
}

} // namespace

Picture frogAnatomyPicture() { return fromResource(frogAnatomyPicturePath); }

Picture frogPhoto() { return fromResource(frogPhotoPath); }

Picture creditsPicture() { return fromResource(creditsPicturePath); }

} // namespace kit
