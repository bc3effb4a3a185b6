// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "arrow_table.h"
#include "layout_types.h"

// Where the tests check that the lines' ends land.

// The end of an arrow that lies inside its row's box.
inline labelling::Point boxEnd(const labelling::Arrow &arrow)
{
    return arrow.organEnd == labelling::ArrowEnd::First ? arrow.second() : arrow.first();
}

// Half-open: the right and bottom edges lie outside.
constexpr bool contains(const labelling::Rect &rect, labelling::Point p)
{
    return p.x >= rect.left && p.x < rect.left + rect.width && p.y >= rect.top
        && p.y < rect.top + rect.height;
}
