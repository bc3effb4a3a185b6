// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPoint>
#include <QWidget>

namespace kit {

// The topmost visible, enabled control under pos (in container coordinates),
// descending into child containers; controls that are transparent for the
// mouse (lines, a drag outline, disabled labels) are looked through. Returns
// the container itself when no control covers the point.
QWidget *controlAt(QWidget *container, const QPoint &pos);

// Whether window is the topmost window at globalPos, as the window system
// stacks them: false where another window, of this program or another, lies
// above it there.
bool isTopmostWindowAt(const QWidget *window, const QPoint &globalPos);

} // namespace kit
