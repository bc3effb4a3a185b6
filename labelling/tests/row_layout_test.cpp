// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

// What the controls that show each board row must satisfy: one line per row,
// the box on the left, the name in the column on the right.

#include "row_layout.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

namespace {

using namespace labelling;

class RowLayoutRow : public ::testing::TestWithParam<int>
{
protected:
    const RowLayout &layout() const { return rowLayouts().at(static_cast<std::size_t>(GetParam() - 1)); }
};

// Rows stand 600 twips apart from y 600; boxes at the left edge, names at
// 6720; the three lower rows are 30 twips wider than the five upper ones.
TEST_P(RowLayoutRow, PlacesBoxAndNameOnTheRowsLine)
{
    const int row = GetParam();
    const RowLayout &layout = this->layout();
    EXPECT_EQ(layout.row, row);
    EXPECT_EQ(layout.box.left, 0);
    EXPECT_EQ(layout.name.left, 6720);
    for (const Rect &r : {layout.box, layout.name}) {
        EXPECT_EQ(r.top, 600 * row);
        EXPECT_EQ(r.width, row <= 5 ? 1905 : 1935);
        EXPECT_EQ(r.height, 495);
    }
}

TEST_P(RowLayoutRow, NamesTwoLabelsOfItsOwn)
{
    const RowLayout &layout = this->layout();
    EXPECT_NE(layout.boxControl, layout.nameControl);
    for (std::string_view control : {layout.boxControl, layout.nameControl}) {
        EXPECT_EQ(control.substr(0, 5), "Label") << control;
        EXPECT_NE(control, "Label11") << "the result line";
    }
}

INSTANTIATE_TEST_SUITE_P(LabellingWindow, RowLayoutRow, ::testing::Range(1, 9),
    [](const ::testing::TestParamInfo<int> &info) { return "Row" + std::to_string(info.param); });

// The sixteen labels of the exercise are Label1 to Label17 without the result line.
TEST(RowLayouts, UseEveryExerciseLabelOnce)
{
    std::set<std::string> controls;
    for (const RowLayout &layout : rowLayouts()) {
        controls.insert(std::string(layout.boxControl));
        controls.insert(std::string(layout.nameControl));
    }
    std::set<std::string> expected;
    for (int n = 1; n <= 17; ++n)
        if (n != 11)
            expected.insert("Label" + std::to_string(n));
    EXPECT_EQ(controls, expected);
}

} // namespace
