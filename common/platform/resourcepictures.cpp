#include "resourcepictures.h"

#include <QDebug>

#include <utility>

namespace kit {

namespace {

Picture fromResource(const QString &path)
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

Picture frogAnatomyPicture()
{
    return fromResource(kFrogAnatomyPicturePath);
}

Picture frogPhoto()
{
    return fromResource(kFrogPhotoPath);
}

Picture creditsPicture()
{
    return fromResource(kCreditsPicturePath);
}

} // namespace kit
