// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPainter>
#include <QRect>

class QCoreApplication;
class QFontMetrics;
class QWidget;

namespace kit {

// The focus mark: an outline two pixels wide, drawn inside rect, of black and
// white dots side by side, so that it stands out on any colour, a picture's
// included.
void drawFocusMark(QPainter &painter, const QRect &rect);

// The width of the focus mark's outline, and the room it keeps clear between
// itself and the text it frames.
constexpr int kFocusMarkThickness = 2;
constexpr int kFocusMarkClearance = 2;

// How far down a text in this font, laid out from the top edge of a focus
// mark's rectangle, must be moved for its tallest letters (Й, Ё) to keep
// clear of the mark: the font's own room above them counts.
int textDropUnderFocusMark(const QFontMetrics &metrics);

// Focus marks are shown once the keyboard is used and hidden again at a press
// of a mouse button, in every window of the program alike: a pupil who works
// with the mouse sees no outline around what the mouse chose, a pupil who
// works with the keyboard sees one at every step.
bool keyboardInUse();

// Whether widget draws its focus mark now: it has the focus and the keyboard
// is in use.
bool showsFocusMark(const QWidget *widget);

// Follows key presses and mouse presses in every window of app for
// keyboardInUse, repainting the focused control when that changes.
void followKeyboardUse(QCoreApplication &app);

// Where a test starts with the keyboard not yet used, as the program does,
// whatever key an earlier test in the same process pressed.
struct KeyboardUseTesting
{
    static void forget();
};

} // namespace kit
