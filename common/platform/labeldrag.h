// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPoint>
#include <QPointer>
#include <QWidget>

namespace kit {

// The outline that follows the pointer while a label is dragged. It lives on
// top of the label's window and is invisible to the mouse, so the drop is
// judged on what lies under it.
class DragOutline : public QWidget
{
    Q_OBJECT
public:
    DragOutline(QWidget *window, const QRect &rect);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// One drag of a label, from the press to the release or cancel.
class LabelDrag
{
public:
    // pressPos: where the label was pressed, in the label's coordinates.
    LabelDrag(QWidget *label, const QPoint &pressPos);
    ~LabelDrag();

    // Moves the outline so that the pressed point stays under the pointer.
    void moveTo(const QPoint &windowPos);

private:
    QPoint m_grabOffset;
    QPointer<DragOutline> m_outline;
};

} // namespace kit
