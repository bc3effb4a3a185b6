// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "layout_types.h"

#include <array>
#include <string_view>

namespace labelling {

enum class ArrowEnd {
    First, // (x1, y1)
    Second, // (x2, y2)
};

// One of the eight coloured lines joining a row's box to the organ that is the
// row's key. Coordinates are client-area twips; the organ ends land on their
// organs only while the anatomy picture fills its image rectangle exactly.
struct Arrow
{
    std::string_view controlName;
    int row; // 1 to 8
    int x1;
    int y1;
    int x2;
    int y2;
    ColorRef colour;
    std::string_view colourWord; // the colour as a pupil names it, agreeing with «стрелка»
    ArrowEnd organEnd; // the other end lies inside the row's box

    constexpr Point first() const { return {x1, y1}; }
    constexpr Point second() const { return {x2, y2}; }
    // Where the arrow points, which the box names tell.
    constexpr Point organPoint() const { return organEnd == ArrowEnd::First ? first() : second(); }
};

using ArrowTable = std::array<Arrow, 8>;

// In row order: arrows()[row - 1]. The line of row 6 is Line9 and that of
// row 8 is Line6; Line9 is the one drawn from its organ end.
const ArrowTable &arrows();

} // namespace labelling
