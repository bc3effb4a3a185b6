// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

namespace labelling {

// A colour as the window tables give it: 0x00BBGGRR.
using ColorRef = std::uint32_t;

// A point in twips from the top-left corner of the window's client area.
struct Point
{
    int x;
    int y;
};

// A control's rectangle in client-area twips.
struct Rect
{
    int left;
    int top;
    int width;
    int height;
};

} // namespace labelling
