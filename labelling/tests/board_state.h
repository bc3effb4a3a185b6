// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The whole visible state of a board, for comparing a board against what the
// rules say it should hold after a sequence of moves.

#include "labelling/labelling_board.h"

#include <array>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace labelling::board_testing {

// Gives board tests a vocabulary of moves and a snapshot to compare. A test plays a list of drops
// on a board, reads it back with `stateOf`, and compares that with a state built by hand from
// `freshState`. The key helpers produce the drops that fill boxes correctly. Rows are 1-based in
// moves and 0-based in the arrays.
inline BoardSlot boxSlot(int row)
{
    return {SlotKind::Box, row};
}
inline BoardSlot nameSlot(int row)
{
    return {SlotKind::Name, row};
}

struct Drop
{
    BoardSlot from;
    int onto;
};

// Order matters, since a drop can empty a name or lock a box for the next one. Refused drops do
// not stop the sequence.
inline void play(LabellingBoard &board, const std::vector<Drop> &drops)
{
    for (const Drop &d : drops)
        board.drop(d.from, d.onto);
}

struct BoardState
{
    std::array<std::string, 8> box;
    std::array<bool, 8> locked{};
    std::array<std::string, 8> name;
    int errors = 0;

    bool operator==(const BoardState &o) const
    {
        // A new field must be added to both ties, or differences in it go unnoticed.
        return std::tie(box, locked, name, errors) == std::tie(o.box, o.locked, o.name, o.errors);
    }
};

inline std::ostream &operator<<(std::ostream &os, const BoardState &s)
{
    os << "errors " << s.errors << "\n";
    for (std::size_t i = 0; i < 8; ++i)
        os << "  row " << i + 1 << ": box \"" << s.box[i] << "\"" << (s.locked[i] ? " locked" : "")
           << ", name \"" << s.name[i] << "\"\n";
    return os;
}

// Reads through the board's public queries only, so the snapshot is independent of how the board
// stores its rows.
inline BoardState stateOf(const LabellingBoard &board)
{
    BoardState s;
    for (int row = 1; row <= 8; ++row) {
        const auto i = static_cast<std::size_t>(row - 1);
        s.box[i] = board.boxText(row);
        s.locked[i] = board.boxLocked(row);
        s.name[i] = board.nameText(row);
    }
    s.errors = board.errorCount();
    return s;
}

inline const std::array<std::string, 8> &initialNames()
{
    static const std::array<std::string, 8> names{"ЛЕГКИЕ", "ПОДЖЕЛУДОЧНАЯ ЖЕЛЕЗА", "ПЕЧЕНЬ",
        "МОЧЕВОЙ ПУЗЫРЬ", "СЕРДЦЕ", "ПОЧКИ", "ТОНКИЙ И ТОЛСТЫЙ КИШЕЧНИК", "ЖЕЛУДОК"};
    return names;
}

// The same eight texts as `initialNames` in another order; a spelling difference between the lists
// would break `rightDrop`.
inline const std::array<std::string, 8> &keyColumn()
{
    static const std::array<std::string, 8> keys{"СЕРДЦЕ", "ПЕЧЕНЬ", "ЛЕГКИЕ", "ПОДЖЕЛУДОЧНАЯ ЖЕЛЕЗА",
        "ЖЕЛУДОК", "ТОНКИЙ И ТОЛСТЫЙ КИШЕЧНИК", "МОЧЕВОЙ ПУЗЫРЬ", "ПОЧКИ"};
    return keys;
}

inline BoardState freshState()
{
    BoardState s;
    s.name = initialNames();
    return s;
}

// The drop that puts row's key on its box from the initial name column.
inline Drop rightDrop(int row)
{
    // Entry for row 1 is 5, because "СЕРДЦЕ" starts in name row 5. Each name row occurs once, so a
    // full run never drags an emptied name.
    static constexpr std::array<int, 8> kNameRowOfKey{5, 3, 1, 2, 8, 7, 4, 6};
    return {nameSlot(kNameRowOfKey[static_cast<std::size_t>(row - 1)]), row};
}

// Both ends are included; a first row above the last gives no drops.
inline std::vector<Drop> rightDrops(int firstRow, int lastRow)
{
    std::vector<Drop> drops;
    for (int row = firstRow; row <= lastRow; ++row)
        drops.push_back(rightDrop(row));
    return drops;
}

} // namespace labelling::board_testing
