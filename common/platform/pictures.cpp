#include "pictures.h"

#include <QDebug>
#include <QImageReader>

namespace kit {

namespace {

Picture fromImageFile(const QString& path)
{
    QImageReader reader(path);
    QImage image = reader.read();
    if (image.isNull())
        qWarning().noquote() << "cannot show" << path << ":" << reader.errorString();
    return {image, {0.0, 0.0, 1.0, 1.0}};
}

} // namespace

Picture frogAnatomyPicture() { return fromImageFile(QStringLiteral(":/pictures/frog_anatomy.wmf")); }

Picture frogPhoto() { return fromImageFile(QStringLiteral(":/pictures/frog_photo.jpg")); }

Picture creditsPicture() { return fromImageFile(QStringLiteral(":/pictures/credits_portrait.jpg")); }

} // namespace kit
