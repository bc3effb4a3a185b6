#include "image.h"

#include <QPainter>

namespace kit {

Image::Image(QWidget* parent, const QString& name) : QWidget(parent) { setObjectName(name); }

Image* Image::picture(const Picture& picture)
{
    picture_ = picture;
    update();
    return this;
}

void Image::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    drawStretched(painter, picture_, rect());
}

} // namespace kit
