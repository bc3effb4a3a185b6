// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPainter>
#include <QRect>

namespace kit {

// The classic focus rectangle: a dotted outline, here of black and white dots
// side by side so that it stands out on any colour, a picture's included.
// thickness: how many pixels wide the outline is, drawn inside rect.
void drawFocusMark(QPainter &painter, const QRect &rect, int thickness = 1);

} // namespace kit
