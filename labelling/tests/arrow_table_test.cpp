// The eight lines: their records, and that each joins its row's box to a
// point of the picture that no label covers.

#include "arrow_table.h"
#include "row_layout.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace labelling;

class ArrowTableRow : public ::testing::TestWithParam<Arrow>
{
};

TEST_P(ArrowTableRow, StandsAtItsRow)
{
    const Arrow &expected = GetParam();
    const Arrow &actual = arrows().at(static_cast<std::size_t>(expected.row - 1));
    EXPECT_EQ(actual.controlName, expected.controlName);
    EXPECT_EQ(actual.row, expected.row);
    EXPECT_EQ(actual.x1, expected.x1);
    EXPECT_EQ(actual.y1, expected.y1);
    EXPECT_EQ(actual.x2, expected.x2);
    EXPECT_EQ(actual.y2, expected.y2);
    EXPECT_EQ(actual.colour, expected.colour);
    EXPECT_EQ(actual.organEnd, expected.organEnd);
}

INSTANTIATE_TEST_SUITE_P(LabellingWindow, ArrowTableRow,
    ::testing::Values(Arrow{"Line1", 1, 1320, 960, 3480, 2160, 0x000000C0, ArrowEnd::Second},
        Arrow{"Line2", 2, 1200, 1440, 2880, 2640, 0x000040C0, ArrowEnd::Second},
        Arrow{"Line3", 3, 960, 2160, 2160, 2520, 0x00FFC0C0, ArrowEnd::Second},
        Arrow{"Line4", 4, 1080, 2760, 3960, 3000, 0x0000FFFF, ArrowEnd::Second},
        Arrow{"Line5", 5, 1320, 3360, 4920, 3720, 0x00404080, ArrowEnd::Second},
        Arrow{"Line9", 6, 3720, 5040, 1440, 3840, 0x00008080, ArrowEnd::First},
        Arrow{"Line7", 7, 1080, 4440, 4080, 5520, 0x0000C0C0, ArrowEnd::Second},
        Arrow{"Line6", 8, 1080, 5160, 3840, 4320, 0x00C000C0, ArrowEnd::Second}),
    [](const auto &info) { return std::string(info.param.controlName); });

TEST(ArrowTableEnds, BoxEndInItsRowsBoxOrganEndOnTheVisiblePicture)
{
    constexpr Rect picture{0, 0, 7200, 6855};
    for (const Arrow &arrow : arrows()) {
        SCOPED_TRACE(arrow.controlName);
        EXPECT_TRUE(rowLayouts().at(static_cast<std::size_t>(arrow.row - 1)).box.contains(arrow.boxPoint()));
        EXPECT_TRUE(picture.contains(arrow.organPoint()));
        for (const RowLayout &layout : rowLayouts()) {
            EXPECT_FALSE(layout.box.contains(arrow.organPoint())) << layout.boxControl;
            EXPECT_FALSE(layout.name.contains(arrow.organPoint())) << layout.nameControl;
        }
    }
}

} // namespace
