// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "touch.h"

#include <QPointingDevice>
#include <QTest>
#include <QWindow>

namespace kit::tests {

namespace {

// Plays a single finger through QTest. Each touchEvent temporary sends its event when its
// statement ends, so press, moves and release arrive separately and in order. Sharing touch id 0
// and one device makes them one gesture.
QPointingDevice *touchScreen()
{
    static QPointingDevice *device = QTest::createTouchDevice(QInputDevice::DeviceType::TouchScreen);
    return device;
}

QPoint inWindow(QWidget *at, const QPoint &pos)
{
    return at->mapTo(at->window(), pos);
}

} // namespace

void tap(QWidget *at, const QPoint &pos, const QPoint &wander)
{
    QWindow *window = at->window()->windowHandle();
    const QPoint down = inWindow(at, pos);
    QTest::touchEvent(window, touchScreen()).press(0, down, window);
    if (!wander.isNull())
        QTest::touchEvent(window, touchScreen()).move(0, down + wander, window);
    QTest::touchEvent(window, touchScreen()).release(0, down + wander, window);
    QCoreApplication::sendPostedEvents();
}

void fingerDrag(QWidget *from, const QPoint &fromPos, QWidget *to, const QPoint &toPos)
{
    QWindow *window = from->window()->windowHandle();
    const QPoint start = inWindow(from, fromPos);
    // Mapped within the window of `to` but delivered to that of `from`, so both widgets must share
    // one window.
    const QPoint end = inWindow(to, toPos);
    QTest::touchEvent(window, touchScreen()).press(0, start, window);
    constexpr int Steps = 4;
    // A slide of 100 pixels moves to 25, 50, 75 and 100, so the last move already reaches the
    // release point.
    for (int i = 1; i <= Steps; ++i)
        QTest::touchEvent(window, touchScreen()).move(0, start + (end - start) * i / Steps, window);
    QTest::touchEvent(window, touchScreen()).release(0, end, window);
    QCoreApplication::sendPostedEvents();
}

} // namespace kit::tests
