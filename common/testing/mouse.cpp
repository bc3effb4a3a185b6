// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "mouse.h"

#include <QTest>
#include <QWindow>

namespace kit::tests {

namespace {

QWindow *handleOf(QWidget *w)
{
    // The handle is null until the top-level window has been created, so show the window before
    // sending it mouse events.
    QWidget *top = w->window();
    return top->windowHandle();
}

QPoint inWindow(QWidget *at, const QPoint &pos)
{
    return at->mapTo(at->window(), pos);
}

} // namespace

void press(QWidget *at, const QPoint &pos)
{
    QTest::mousePress(handleOf(at), Qt::LeftButton, {}, inWindow(at, pos));
}

void moveTo(QWidget *at, const QPoint &pos)
{
    QTest::mouseMove(handleOf(at), inWindow(at, pos));
}

void release(QWidget *at, const QPoint &pos)
{
    QTest::mouseRelease(handleOf(at), Qt::LeftButton, {}, inWindow(at, pos));
}

void click(QWidget *at, const QPoint &pos)
{
    press(at, pos);
    release(at, pos);
}

void drag(QWidget *from, const QPoint &fromPos, QWidget *to, const QPoint &toPos)
{
    const QPoint start = inWindow(from, fromPos);
    // Mapped into the window of `to`, but used below as a point of the window of `from`, so both
    // widgets must share one top-level window.
    const QPoint end = inWindow(to, toPos);
    QWidget *top = from->window();
    press(top, start);
    constexpr int Steps = 4;
    // The last step lands exactly on `end`: 100 px across gives stops at 25, 50, 75 and 100 from
    // the start.
    for (int i = 1; i <= Steps; ++i)
        moveTo(top, start + (end - start) * i / Steps);
    release(top, end);
}

void drag(QWidget *from, QWidget *to)
{
    drag(from, from->rect().center(), to, to->rect().center());
}

void showAndWait(QWidget *window)
{
    window->show();
    (void)QTest::qWaitForWindowExposed(window);
}

} // namespace kit::tests
