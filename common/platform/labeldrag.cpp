#include "labeldrag.h"

#include <QPainter>
#include <QPen>

namespace kit {

DragOutline::DragOutline(QWidget* window, const QRect& rect) : QWidget(window)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(rect);
    raise();
    show();
}

void DragOutline::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QPen pen(Qt::darkGray, 2, Qt::DotLine);
    painter.setPen(pen);
    painter.drawRect(rect().adjusted(1, 1, -1, -1));
}

LabelDrag::LabelDrag(QWidget* label, const QPoint& pressPos) : grabOffset_(pressPos)
{
    QWidget* window = label->window();
    outline_ = new DragOutline(window, QRect(label->mapTo(window, QPoint(0, 0)), label->size()));
}

LabelDrag::~LabelDrag() { delete outline_.data(); }

void LabelDrag::moveTo(const QPoint& windowPos)
{
    if (outline_)
        outline_->move(windowPos - grabOffset_);
}

} // namespace kit
