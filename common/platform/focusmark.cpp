// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "focusmark.h"

#include <QApplication>
#include <QBrush>
#include <QEvent>
#include <QFontMetrics>
#include <QRegion>
#include <QWidget>

#include <algorithm>

namespace kit {

namespace {

// One flag for the whole process. It is written only through setKeyboardInUse, so that no change
// misses its repaint.
bool s_keyboardInUse = false;

void setKeyboardInUse(bool inUse)
{
    if (inUse == s_keyboardInUse)
        return;
    s_keyboardInUse = inUse;
    // Only the widget with the focus can show the mark (showsFocusMark), so repainting it alone is
    // enough.
    if (QWidget *focused = QApplication::focusWidget())
        focused->update();
}

class KeyboardUse : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
            setKeyboardInUse(true);
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::TouchBegin:
            setKeyboardInUse(false);
            break;
        default:
            break;
        }
        // The filter only watches: the event still goes on to its receiver.
        return false;
    }
};

} // namespace

void drawFocusMark(QPainter &painter, const QRect &rect)
{
    const QRect inner =
        rect.adjusted(kFocusMarkThickness, kFocusMarkThickness, -kFocusMarkThickness, -kFocusMarkThickness);
    // A rect at most 4 pixels wide or high has no valid inside and is filled whole; 10 by 10
    // leaves 6 by 6 clear.
    const QRegion ring = inner.isValid() ? QRegion(rect).subtracted(QRegion(inner)) : QRegion(rect);
    painter.save();
    painter.setClipRegion(ring, Qt::IntersectClip);
    // White goes first, since the pattern brush leaves the pixels between its dots unpainted.
    painter.fillRect(rect, Qt::white);
    // Every other pixel black, as the classic dotted focus line has it.
    painter.setBrushOrigin(rect.topLeft());
    painter.fillRect(rect, QBrush(Qt::black, Qt::Dense4Pattern));
    painter.restore();
}

int textDropUnderFocusMark(const QFontMetrics &metrics)
{
    // The rectangle's top is negative above the baseline: ascent 11 and top -10 leave 1 pixel of
    // room, so the drop is 2 + 2 - 1 = 3.
    const int roomAbove = metrics.ascent() + metrics.tightBoundingRect(QStringLiteral("ЙЁ")).top();
    return std::max(0, kFocusMarkThickness + kFocusMarkClearance - roomAbove);
}

bool keyboardInUse()
{
    return s_keyboardInUse;
}

bool showsFocusMark(const QWidget *widget)
{
    return s_keyboardInUse && widget->hasFocus();
}

void followKeyboardUse(QCoreApplication &app)
{
    // The application, as parent, deletes the filter.
    app.installEventFilter(new KeyboardUse(&app));
}

void KeyboardUseTesting::forget()
{
    setKeyboardInUse(false);
}

} // namespace kit
