// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "colorref.h"

#include <QColor>

namespace kit {

// How well text of one colour reads on another, as WCAG 2 measures it: the
// ratio of their relative luminances, each plus 0.05, from 1 (the same) to 21
// (black on white).
double contrastRatio(const QColor &a, const QColor &b);

// What WCAG asks of body text.
constexpr double kReadableContrast = 4.5;

// The classic navy of the system highlight.
constexpr ColorRef kClassicHighlight = rgb(0, 0, 128);

// The highlight colour text is drawn in on background: the desktop's own
// highlight while it reads there, otherwise the nearest readable highlight,
// the classic navy, and where even that does not read (a dark background),
// black or white, whichever reads better. The same rule on every system.
QColor readableHighlight(const QColor &highlight, const QColor &background);

// colour with its hue kept, darkened (or, on a background that white reads
// better on, lightened) just enough to read on background.
QColor readableShade(const QColor &colour, const QColor &background);

} // namespace kit
