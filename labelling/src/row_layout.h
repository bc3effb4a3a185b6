// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "layout_types.h"

#include <array>
#include <optional>
#include <string_view>

namespace labelling {

// The two labels that show one board row in the labelling window.
struct RowLayout
{
    int row; // 1 to 8
    std::string_view boxControl; // the drop box, left
    Rect box;
    std::optional<ColorRef> boxTextColour; // none: the platform's default label text colour
    std::string_view nameControl; // the name label, right
    Rect name;
};

using RowLayoutTable = std::array<RowLayout, 8>;

// In row order: rowLayouts()[row - 1].
const RowLayoutTable &rowLayouts();

} // namespace labelling
