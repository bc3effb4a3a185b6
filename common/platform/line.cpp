// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "line.h"

#include <QPainter>

namespace kit {

Line::Line(QWidget *parent, const QString &name)
    : QWidget(parent)
{
    setObjectName(name);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

Line *Line::between(int x1, int y1, int x2, int y2)
{
    m_start = twipsPoint(x1, y1);
    m_end = twipsPoint(x2, y2);
    // The widget covers the line's bounding box and the pen's half width.
    const int margin = kWidthPixels;
    setGeometry(QRect(m_start, m_end).normalized().adjusted(-margin, -margin, margin, margin));
    return this;
}

Line *Line::colour(ColorRef colour)
{
    m_colour = toQColor(colour);
    update();
    return this;
}

void Line::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(QPen(m_colour, kWidthPixels, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(m_start - pos(), m_end - pos());
}

} // namespace kit
