// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

class QWidget;

namespace kit {

// Tells a screen reader a phrase at once, whatever has the keyboard focus:
// what a pupil sees change (a name picked up, a box filled, the result of a
// check) is said as it changes. The phrase is shown to assistive technology
// alone, as a notification of the control's window (on Windows also as
// a UI Automation notification, raiseUiaNotification); nothing changes on
// screen.
void announce(QWidget *control, const QString &phrase);

// Tells the phrase as announce does, once the control's window is the active
// one again: what a command did after its dialog closed would otherwise reach
// the screen reader while the dialog's window still had the keyboard, and be
// dropped as news of a window in the background.
void announceOnceActive(QWidget *control, const QString &phrase);

} // namespace kit
