// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Rows outside 1..8: an assertion in debug builds; in release builds a locked,
// empty row that refuses every drop.

#include "board_state.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using namespace labelling;
using namespace labelling::board_testing;

// Feeds rows just outside the board and at the far ends of `int` to a fresh board, through drops
// and queries. The drop tests run in both build kinds, while `NDEBUG` selects which of the two
// query tests is compiled. The `DeathTest` suffix makes googletest run the suite ahead of ordinary
// ones.
class LabellingBoardRowRangeDeathTest : public ::testing::TestWithParam<int>
{
protected:
    LabellingBoard board;
};

TEST_P(LabellingBoardRowRangeDeathTest, DropOntoItChangesNothing)
{
    // In a debug build the statement dies in a child process, leaving this board untouched. In a
    // release build it runs here, so the comparison below is what proves the refusal.
    EXPECT_DEBUG_DEATH(board.drop(nameSlot(1), GetParam()), "Assertion");
    EXPECT_EQ(stateOf(board), freshState());
}

TEST_P(LabellingBoardRowRangeDeathTest, DropFromItChangesNothing)
{
    // Row 1 is a valid open target, so only the source row can cause the refusal.
    EXPECT_DEBUG_DEATH(board.drop(nameSlot(GetParam()), 1), "Assertion");
    EXPECT_DEBUG_DEATH(board.drop(boxSlot(GetParam()), 1), "Assertion");
    EXPECT_EQ(stateOf(board), freshState());
}

#ifdef NDEBUG
TEST_P(LabellingBoardRowRangeDeathTest, ReadsAsALockedEmptyRow)
{
    const int row = GetParam();
    EXPECT_FALSE(board.canDrop(row));
    EXPECT_FALSE(board.canDrag(boxSlot(row)));
    EXPECT_FALSE(board.canDrag(nameSlot(row)));
    EXPECT_TRUE(board.boxLocked(row));
    EXPECT_EQ(board.boxText(row), "");
    EXPECT_EQ(board.nameText(row), "");
    EXPECT_EQ(LabellingBoard::key(row), "");
}
#else
TEST_P(LabellingBoardRowRangeDeathTest, QueriesStopADebugBuild)
{
    const int row = GetParam();
    EXPECT_DEATH((void)board.canDrop(row), "Assertion");
    EXPECT_DEATH((void)board.canDrag(nameSlot(row)), "Assertion");
    EXPECT_DEATH((void)board.boxLocked(row), "Assertion");
    EXPECT_DEATH((void)board.boxText(row), "Assertion");
    EXPECT_DEATH((void)board.nameText(row), "Assertion");
    EXPECT_DEATH((void)LabellingBoard::key(row), "Assertion");
}
#endif

INSTANTIATE_TEST_SUITE_P(
    LabellingBoard, LabellingBoardRowRangeDeathTest, ::testing::Values(0, 9, -1, INT_MAX));

} // namespace
