// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>

namespace kit {

// The kit's typeface at a point size from its tables. The size is fixed in
// pixels as at 96 dots per inch (8.25 pt = 11 px, 12 pt = 16 px,
// 13.5 pt = 18 px) so that every text fits its box on every machine; where
// "MS Sans Serif" is missing, or only a bitmap face of a few sizes, a sans of
// close metrics with Cyrillic stands in: "Microsoft Sans Serif" on Windows,
// "Liberation Sans" or "DejaVu Sans" on Linux.
QFont kitFont(double points, bool bold = false, bool italic = false);

// "MS Sans Serif" 8.25 pt regular: the font of every control without its own.
QFont defaultFont();

} // namespace kit
