// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Drops: what a drop changes, and that a refused one changes nothing.

#include "board_state.h"
#include "testing/param_name.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace labelling;
using namespace labelling::board_testing;

// A slot's text after all drops, and for a box whether it is locked.
struct SlotChange
{
    BoardSlot slot;
    std::string text;
    bool locked = false;
};

// One parameter of the suites below. Leaving a changed slot out of `changes` asserts that it kept
// its fresh value, so the list must name both ends of a move.
struct DropCase
{
    std::string name;
    std::vector<Drop> drops;
    std::vector<SlotChange> changes; // against a fresh board; every other slot is untouched
};

// googletest finds this by argument lookup and prints the case name instead of raw bytes.
std::ostream &operator<<(std::ostream &os, const DropCase &c)
{
    return os << c.name;
}

// Overwrites only the listed slots of a fresh state. The error count stays 0, so each case also
// asserts that its drops, refused ones included, count no error.
BoardState expectedAfter(const std::vector<SlotChange> &changes)
{
    BoardState s = freshState();
    for (const SlotChange &c : changes) {
        // Rows are 1-based: row 8 is index 7. Row 0 would wrap to a huge index, and `operator[]`
        // does not check it.
        const auto i = static_cast<std::size_t>(c.slot.row - 1);
        if (c.slot.kind == SlotKind::Box) {
            s.box[i] = c.text;
            s.locked[i] = c.locked;
        } else {
            s.name[i] = c.text;
        }
    }
    return s;
}

class LabellingBoardDrop : public ::testing::TestWithParam<DropCase>
{
};

TEST_P(LabellingBoardDrop, MovesTheTextAndLocksTheTargetOnly)
{
    LabellingBoard board;
    play(board, GetParam().drops);

    EXPECT_EQ(stateOf(board), expectedAfter(GetParam().changes));
    for (int row = 1; row <= 8; ++row) {
        SCOPED_TRACE(row);
        // Expected from the board's own lock state, which the comparison above has already
        // checked. Names stay draggable even when emptied.
        EXPECT_EQ(board.canDrop(row), !board.boxLocked(row));
        EXPECT_EQ(board.canDrag(boxSlot(row)), !board.boxLocked(row));
        EXPECT_TRUE(board.canDrag(nameSlot(row)));
    }
}

// An empty text still counts as a drop. In `EmptiedNameOntoBox` the first drop moves name 5 into
// box 1, and the second carries "" to box 2 and locks it. A box used as a source stays open unless
// it is also the target.
INSTANTIATE_TEST_SUITE_P(Accepted, LabellingBoardDrop,
    ::testing::Values(
        DropCase{"NameOntoBox", {{nameSlot(5), 1}}, {{boxSlot(1), "СЕРДЦЕ", true}, {nameSlot(5), ""}}},
        DropCase{
            "NameOntoItsOwnRowsBox", {{nameSlot(1), 1}}, {{boxSlot(1), "ЛЕГКИЕ", true}, {nameSlot(1), ""}}},
        DropCase{"FirstAndLastRows", {{nameSlot(1), 8}, {nameSlot(8), 1}},
            {{boxSlot(8), "ЛЕГКИЕ", true}, {nameSlot(1), ""}, {boxSlot(1), "ЖЕЛУДОК", true},
                {nameSlot(8), ""}}},
        DropCase{"OpenBoxOntoOpenBox", {{boxSlot(2), 1}}, {{boxSlot(1), "", true}}},
        DropCase{"OpenBoxOntoItself", {{boxSlot(3), 3}}, {{boxSlot(3), "", true}}},
        DropCase{"EmptiedNameOntoBox", {{nameSlot(5), 1}, {nameSlot(5), 2}},
            {{boxSlot(1), "СЕРДЦЕ", true}, {boxSlot(2), "", true}, {nameSlot(5), ""}}}),
    kit::tests::ParamName());

// The first drop of each case fills and locks box 1, and the second is refused, so all four expect
// the state after the first alone.
INSTANTIATE_TEST_SUITE_P(Refused, LabellingBoardDrop,
    ::testing::Values(DropCase{"NameOntoLockedBox", {{nameSlot(5), 1}, {nameSlot(2), 1}},
                          {{boxSlot(1), "СЕРДЦЕ", true}, {nameSlot(5), ""}}},
        DropCase{"OpenBoxOntoLockedBox", {{nameSlot(5), 1}, {boxSlot(2), 1}},
            {{boxSlot(1), "СЕРДЦЕ", true}, {nameSlot(5), ""}}},
        DropCase{"LockedBoxOntoOpenBox", {{nameSlot(5), 1}, {boxSlot(1), 2}},
            {{boxSlot(1), "СЕРДЦЕ", true}, {nameSlot(5), ""}}},
        DropCase{"LockedBoxOntoItself", {{nameSlot(5), 1}, {boxSlot(1), 1}},
            {{boxSlot(1), "СЕРДЦЕ", true}, {nameSlot(5), ""}}}),
    kit::tests::ParamName());

} // namespace
