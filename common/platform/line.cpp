#include "line.h"

#include <QPainter>

namespace kit {

Line::Line(QWidget* parent, const QString& name) : QWidget(parent)
{
    setObjectName(name);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

Line* Line::between(int x1, int y1, int x2, int y2)
{
    start_ = twipsPoint(x1, y1);
    end_ = twipsPoint(x2, y2);
    // The widget covers the line's bounding box and the pen's half width.
    const int margin = WidthPixels;
    setGeometry(QRect(start_, end_).normalized().adjusted(-margin, -margin, margin, margin));
    return this;
}

Line* Line::colour(ColorRef colour)
{
    colour_ = toQColor(colour);
    update();
    return this;
}

void Line::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(QPen(colour_, WidthPixels, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(start_ - pos(), end_ - pos());
}

} // namespace kit
