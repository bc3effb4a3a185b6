#include "picturepainter.h"

#include <QPaintDevice>
#include <cmath>

namespace kit {

namespace {

qreal snapped(qreal logical, qreal ratio) { return std::round(logical * ratio) / ratio; }

} // namespace

void drawStretched(QPainter& painter, const Picture& picture, const QRectF& target)
{
    if (picture.image.isNull())
        return;
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QRectF& p = picture.placement;
    const qreal left = target.left() + p.left() * target.width();
    const qreal top = target.top() + p.top() * target.height();
    const qreal right = left + p.width() * target.width();
    const qreal bottom = top + p.height() * target.height();
    const QRectF area(QPointF(snapped(left, ratio), snapped(top, ratio)),
                      QPointF(snapped(right, ratio), snapped(bottom, ratio)));
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(area, picture.image);
    painter.restore();
}

void drawUnscaled(QPainter& painter, const Picture& picture, const QPointF& topLeft)
{
    if (picture.image.isNull())
        return;
    const QSizeF size(picture.image.width(), picture.image.height());
    painter.drawImage(QRectF(topLeft, size), picture.image);
}

} // namespace kit
