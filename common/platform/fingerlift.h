// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QCoreApplication;

namespace kit {

// On a touch screen the pointer leaves with the finger: once a lifted finger
// has been delivered as a mouse release, no control is left under the mouse
// (and drawn hovered), nor enters it (a window the tap opened), until a
// mouse moves again. Qt itself keeps the last touched control under the
// mouse.
void leaveWithTheFinger(QCoreApplication &app);

} // namespace kit
