// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

// What each of the eight lines must satisfy: it stands at its row, joins its
// row's box to a point of the picture that no label covers, and has a colour
// of its own.

#include "arrow_table.h"
#include "layout_points.h"
#include "row_layout.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace labelling;

class ArrowOfRow : public ::testing::TestWithParam<int>
{
protected:
    const Arrow &arrow() const { return arrows().at(static_cast<std::size_t>(GetParam() - 1)); }
};

TEST_P(ArrowOfRow, IsALineOfItsRow)
{
    EXPECT_EQ(arrow().row, GetParam());
    EXPECT_EQ(arrow().controlName.substr(0, 4), "Line");
}

TEST_P(ArrowOfRow, HasItsBoxEndInItsRowsBox)
{
    EXPECT_TRUE(contains(rowLayouts().at(static_cast<std::size_t>(GetParam() - 1)).box, boxEnd(arrow())));
}

TEST_P(ArrowOfRow, HasItsOrganEndOnTheVisiblePictureUnderNoLabel)
{
    constexpr Rect picture{0, 0, 7200, 6855};
    const Point organ = arrow().organPoint();
    EXPECT_TRUE(contains(picture, organ));
    for (const RowLayout &layout : rowLayouts()) {
        EXPECT_FALSE(contains(layout.box, organ)) << layout.boxControl;
        EXPECT_FALSE(contains(layout.name, organ)) << layout.nameControl;
    }
}

TEST_P(ArrowOfRow, HasAColourAndANameNoOtherLineHas)
{
    for (const Arrow &other : arrows()) {
        if (other.row == GetParam())
            continue;
        EXPECT_NE(other.colour, arrow().colour) << other.controlName;
        EXPECT_NE(other.controlName, arrow().controlName);
    }
}

INSTANTIATE_TEST_SUITE_P(
    LabellingWindow, ArrowOfRow, ::testing::Range(1, 9), [](const ::testing::TestParamInfo<int> &info) {
        return std::string(arrows().at(std::size_t(info.param - 1)).controlName);
    });

} // namespace
