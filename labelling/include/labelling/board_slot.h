// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace labelling {

enum class SlotKind {
    Box, // the drop box on the left of a row
    Name, // the name label on the right of a row
};

// One of the sixteen places a text can be dragged from.
struct BoardSlot
{
    SlotKind kind;
    int row; // 1 to 8, top to bottom
};

} // namespace labelling
