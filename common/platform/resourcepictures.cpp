#include "resourcepictures.h"

#include <QDebug>

#include <utility>

namespace kit {

namespace {

Picture fromResource(const QString &path, const QString &title)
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
    return *std::move(picture);
}

} // namespace

Picture frogAnatomyPicture()
{
    // The title painted into the picture's corner.
    return fromResource(kFrogAnatomyPicturePath, QStringLiteral("Вскрытая самка травяной лягушки"));
}

Picture frogPhoto()
{
    return fromResource(kFrogPhotoPath, QStringLiteral("Фотография лягушки"));
}

Picture creditsPicture()
{
    return fromResource(kCreditsPicturePath, QStringLiteral("Портрет автора"));
}

} // namespace kit
