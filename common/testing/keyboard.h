// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>

namespace kit::tests {

// Shows the window and makes it the active one, so that its controls get the
// keyboard focus and the focus events as on a pupil's screen.
void showActive(QWidget *window);

// A key pressed and released on whatever has the keyboard focus.
void pressKey(Qt::Key key);

} // namespace kit::tests
