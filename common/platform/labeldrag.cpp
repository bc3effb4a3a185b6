// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "labeldrag.h"

#include <QPainter>
#include <QPen>

namespace kit {

// Shows a dotted outline over the label's window for the length of one drag. LabelDrag creates it
// exactly over the label, moves it with the pointer and removes it when destroyed.
DragOutline::DragOutline(QWidget *window, const QRect &rect)
    : QWidget(window)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(rect);
    raise();
    show();
}

void DragOutline::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QPen pen(Qt::darkGray, 2, Qt::DotLine);
    painter.setPen(pen);
    painter.drawRect(rect().adjusted(1, 1, -1, -1));
}

LabelDrag::LabelDrag(QWidget *label, const QPoint &pressPos)
    : m_grabOffset(pressPos)
{
    QWidget *window = label->window();
    m_outline = new DragOutline(window, QRect(label->mapTo(window, QPoint(0, 0)), label->size()));
}

LabelDrag::~LabelDrag()
{
    // The window, as parent, may have deleted the outline already; the QPointer is then null and
    // the delete does nothing.
    delete m_outline.data();
}

void LabelDrag::moveTo(const QPoint &windowPos)
{
    if (m_outline)
        m_outline->move(windowPos - m_grabOffset);
}

} // namespace kit
