// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPoint>
#include <QWidget>

namespace kit::tests {

// A finger on a touch screen, delivered through the window as the window
// system delivers touches: the program sees the touch, and the mouse events
// Qt makes of a touch no control takes, and what they have posted is done
// before these return. Points are in the coordinates of `at`.

// Puts the finger down, lets it wander by `wander` (a finger on a board
// seldom lifts where it landed) and lifts it there.
void tap(QWidget *at, const QPoint &pos, const QPoint &wander = {});
// Puts the finger down on `from`, slides it in steps and lifts it over `to`.
void fingerDrag(QWidget *from, const QPoint &fromPos, QWidget *to, const QPoint &toPos);

} // namespace kit::tests
