// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string_view>

namespace atlas {

// One clickable region of the anatomy picture. Coordinates are twips from the
// top-left corner of the picture box's client area, which the picture fills.
struct Hotspot
{
    std::string_view controlName; // the transparent label that carries it in the atlas window
    int left;
    int top;
    int width;
    int height;
    std::string_view organName; // shown in the name line when the region is clicked

    // Half-open: the left and top edges belong to the region, the right and
    // bottom edges do not. Safe for any int point, since only the table's own
    // small values are added.
    constexpr bool contains(int x, int y) const
    {
        return x >= left && x < left + width && y >= top && y < top + height;
    }
};

} // namespace atlas
