// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QCoreApplication;

namespace kit {

// A line edit reached by Tab selects its text as it takes the focus, and the
// screen reader hears of that selection and of the caret before it hears of
// the focus. Orca takes the caret's line as the focus then, silently, and
// skips the focus that follows: an empty line is not heard at all. In every
// window of app, an empty line edit reached by Tab, Shift+Tab or its
// shortcut takes the focus without selecting, as there is nothing to select.
void focusEmptyLinesWithoutSelecting(QCoreApplication &app);

} // namespace kit
