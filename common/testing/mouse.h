// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPoint>
#include <QWidget>

namespace kit::tests {

// Mouse input delivered through the window, as the window system would: the
// event reaches whichever control is under the point, and a pressed control
// keeps the mouse until the release. Points are in the coordinates of `at`.
void press(QWidget *at, const QPoint &pos);
void moveTo(QWidget *at, const QPoint &pos);
void release(QWidget *at, const QPoint &pos);
void click(QWidget *at, const QPoint &pos);
// Press on `from`, move in steps, release over `to`.
void drag(QWidget *from, const QPoint &fromPos, QWidget *to, const QPoint &toPos);
void drag(QWidget *from, QWidget *to);

// Shows the window and waits until it is exposed.
void showAndWait(QWidget *window);

} // namespace kit::tests
