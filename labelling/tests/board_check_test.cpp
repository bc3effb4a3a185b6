// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Checks: the key column, the never-reset error total and its limit.

#include "board_state.h"
#include "testing/param_name.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace labelling;
using namespace labelling::board_testing;

// Exercises check() through tables of cases and a fixture. Each case replays a list of drops on a
// new board, checks it a given number of times and compares the final total and phrase; the
// expected total is the number of wrong boxes times the checks, up to 255. The fixture starts from
// a part-played board and compares whole snapshots, so that an unwanted change to a box or a lock
// shows up too.
struct CheckCase
{
    std::string name;
    std::vector<Drop> drops;
    int checks;
    int errors; // errorCount after the last check
    std::string phrase; // what the last check returns
};

// Lets GoogleTest print a failing case by its name.
std::ostream &operator<<(std::ostream &os, const CheckCase &c)
{
    return os << c.name;
}

// The left list is taken by value, so extending it leaves the caller's list alone.
std::vector<Drop> operator+(std::vector<Drop> a, const std::vector<Drop> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class LabellingBoardCheck : public ::testing::TestWithParam<CheckCase>
{
};

TEST_P(LabellingBoardCheck, AddsEveryMismatchToTheTotal)
{
    const CheckCase &c = GetParam();
    LabellingBoard board;
    play(board, c.drops);
    std::string phrase;
    for (int i = 0; i < c.checks; ++i)
        phrase = board.check();
    EXPECT_EQ(board.errorCount(), c.errors);
    EXPECT_EQ(phrase, c.phrase);
}

// One right box leaves seven wrong, and three checks make 21. In the swap case row 3's label
// starts as ПЕЧЕНЬ and row 5's as СЕРДЦЕ, so boxes 1 and 2 hold each other's keys. Row 5's label
// is also the one box 1 uses up, so dropping it on box 8 afterwards locks that box empty, which
// still counts as wrong.
INSTANTIATE_TEST_SUITE_P(Counts, LabellingBoardCheck,
    ::testing::Values(CheckCase{"FreshBoard", {}, 1, 8, "ВЫ ДОПУСТИЛИ  8 ОШИБОК"},
        CheckCase{"FreshBoardTwice", {}, 2, 16, "ВЫ ДОПУСТИЛИ  16 ОШИБОК"},
        CheckCase{"AllRight", rightDrops(1, 8), 1, 0, "ВЫ ДОПУСТИЛИ  0 ОШИБОК"},
        CheckCase{"AllRightEveryTime", rightDrops(1, 8), 3, 0, "ВЫ ДОПУСТИЛИ  0 ОШИБОК"},
        CheckCase{"OneBoxOpen", rightDrops(1, 7), 1, 1, "ВЫ ДОПУСТИЛИ  1 ОШИБКУ"},
        CheckCase{"OneBoxGotAnEmptiedName", rightDrops(1, 7) + std::vector<Drop>{{nameSlot(5), 8}}, 1, 1,
            "ВЫ ДОПУСТИЛИ  1 ОШИБКУ"},
        CheckCase{"TwoNamesSwapped", std::vector<Drop>{{nameSlot(3), 1}, {nameSlot(5), 2}} + rightDrops(3, 8),
            1, 2, "ВЫ ДОПУСТИЛИ  2 ОШИБКИ"},
        CheckCase{"ThreeBoxesOpen", rightDrops(1, 5), 1, 3, "ВЫ ДОПУСТИЛИ  3 ОШИБКИ"},
        CheckCase{"FourBoxesOpen", rightDrops(1, 4), 1, 4, "ВЫ ДОПУСТИЛИ  4 ОШИБКИ"},
        CheckCase{"FiveBoxesOpen", rightDrops(1, 3), 1, 5, "ВЫ ДОПУСТИЛИ  5 ОШИБОК"},
        CheckCase{"TotalOf21", rightDrops(1, 1), 3, 21, "ВЫ ДОПУСТИЛИ  21 ОШИБОК"},
        CheckCase{"TotalOf22", rightDrops(1, 6), 11, 22, "ВЫ ДОПУСТИЛИ  22 ОШИБОК"}),
    kit::tests::ParamName());

// The totals approach the limit in different steps: 8 x 31 is 248, 5 x 51 is exactly 255, and 8 x
// 32 would be 256, one more than eight bits hold.
INSTANTIATE_TEST_SUITE_P(Limit, LabellingBoardCheck,
    ::testing::Values(CheckCase{"JustBelow", {}, 31, 248, "ВЫ ДОПУСТИЛИ  248 ОШИБОК"},
        CheckCase{"ReachedExactly", rightDrops(1, 3), 51, 255, "ВЫ ДОПУСТИЛИ  255 ОШИБОК"},
        CheckCase{"PassedStaysAt255", {}, 32, 255, "ВЫ ДОПУСТИЛИ  255 ОШИБОК"},
        CheckCase{"StaysAt255", {}, 40, 255, "ВЫ ДОПУСТИЛИ  255 ОШИБОК"}),
    kit::tests::ParamName());

TEST(LabellingBoardCheckKey, FreshBoardHoldsTheInitialNames)
{
    const LabellingBoard board;
    EXPECT_EQ(stateOf(board), freshState());
    for (int row = 1; row <= 8; ++row)
        EXPECT_EQ(LabellingBoard::key(row), keyColumn()[static_cast<std::size_t>(row - 1)]) << row;
}

// A board part way through: a right box, a wrong one, an empty locked one,
// two names dragged out and five boxes still open.
class LabellingBoardMidway : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // СЕРДЦЕ goes to box 1, where it belongs; ЛЕГКИЕ goes to box 2, whose key is ПЕЧЕНЬ; box 4
        // gives its empty text to box 3. Only box 1 is right, so a check adds 7.
        play(board, {{nameSlot(5), 1}, {nameSlot(1), 2}, {boxSlot(4), 3}});
        before = stateOf(board);
    }

    BoardState withKeyColumnAnd(int errors) const
    {
        BoardState s = before;
        s.name = keyColumn();
        s.errors = errors;
        return s;
    }

    LabellingBoard board;
    BoardState before;
};

TEST_F(LabellingBoardMidway, CheckWritesTheKeyAndLeavesTheBoxes)
{
    EXPECT_EQ(board.check(), "ВЫ ДОПУСТИЛИ  7 ОШИБОК");
    EXPECT_EQ(stateOf(board), withKeyColumnAnd(7));
    // Box 4 was the source of a drag, and a drop locks only its target.
    EXPECT_TRUE(board.canDrop(4));
}

TEST_F(LabellingBoardMidway, KeyNamesCanBeDroppedAfterACheck)
{
    board.check();
    board.drop(nameSlot(4), 4); // the key of row 4, written by the check
    EXPECT_EQ(board.boxText(4), "ПОДЖЕЛУДОЧНАЯ ЖЕЛЕЗА");
    EXPECT_EQ(board.nameText(4), "");
    // The first check counted 7; with box 4 now right, this one adds 6.
    EXPECT_EQ(board.check(), "ВЫ ДОПУСТИЛИ  13 ОШИБОК");
    EXPECT_EQ(board.nameText(4), "ПОДЖЕЛУДОЧНАЯ ЖЕЛЕЗА");
}

TEST_F(LabellingBoardMidway, CheckPastTheLimitStillWritesTheKey)
{
    for (int i = 0; i < 36; ++i)
        board.check(); // 36 x 7 = 252
    board.drop(nameSlot(6), 5); // a wrong name, emptying row 6's label
    ASSERT_EQ(board.nameText(6), "");
    // Box 5 was already wrong while empty, so there are still seven mismatches, of which only
    // three fit under the limit.
    EXPECT_EQ(board.check(), "ВЫ ДОПУСТИЛИ  255 ОШИБОК"); // 252 + 7 would be 259
    BoardState expected = withKeyColumnAnd(255);
    // Index 4 is row 5. Row 6's name needs no change here, since the check has written its key
    // back.
    expected.box[4] = "ТОНКИЙ И ТОЛСТЫЙ КИШЕЧНИК";
    expected.locked[4] = true;
    EXPECT_EQ(stateOf(board), expected);
}

} // namespace
