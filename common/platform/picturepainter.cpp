#include "picturepainter.h"

#include <QPaintDevice>
#include <cmath>

namespace kit {

namespace {

qreal snapped(qreal logical, qreal ratio)
{
    return std::round(logical * ratio) / ratio;
}

} // namespace

void drawStretched(QPainter &painter, const Picture &picture, const QRectF &target)
{
    if (picture.image.isNull())
        return;
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QRectF covered = imageRectIn(picture, target);
    const QRectF area(QPointF(snapped(covered.left(), ratio), snapped(covered.top(), ratio)),
        QPointF(snapped(covered.right(), ratio), snapped(covered.bottom(), ratio)));
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(area, picture.image);
    painter.restore();
}

void drawUnscaled(QPainter &painter, const Picture &picture, const QPointF &topLeft)
{
    if (picture.image.isNull())
        return;
    const QSizeF size(picture.image.width(), picture.image.height());
    painter.drawImage(QRectF(topLeft, size), picture.image);
}

} // namespace kit
