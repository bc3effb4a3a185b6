// The controls that show each board row: names, rectangles, box text colours.

#include "row_layout.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace {

using namespace labelling;

struct RowCase
{
    int row;
    std::string_view boxControl;
    std::string_view nameControl;
    int width;
    std::optional<ColorRef> boxTextColour;
};

std::ostream &operator<<(std::ostream &os, const RowCase &c)
{
    return os << "row " << c.row;
}

class RowLayoutRow : public ::testing::TestWithParam<RowCase>
{
};

// Rows stand 600 twips apart from y 600; boxes at the left edge, names at 6720.
TEST_P(RowLayoutRow, PlacesBoxAndNameOnTheRowsLine)
{
    const RowCase &c = GetParam();
    const RowLayout &layout = rowLayouts().at(static_cast<std::size_t>(c.row - 1));
    EXPECT_EQ(layout.row, c.row);
    EXPECT_EQ(layout.boxControl, c.boxControl);
    EXPECT_EQ(layout.nameControl, c.nameControl);
    EXPECT_EQ(layout.boxTextColour, c.boxTextColour);

    const int top = 600 * c.row;
    EXPECT_EQ(layout.box.left, 0);
    EXPECT_EQ(layout.name.left, 6720);
    for (const Rect &r : {layout.box, layout.name}) {
        EXPECT_EQ(r.top, top);
        EXPECT_EQ(r.width, c.width);
        EXPECT_EQ(r.height, 495);
    }
}

INSTANTIATE_TEST_SUITE_P(LabellingWindow, RowLayoutRow,
    ::testing::Values(RowCase{1, "Label1", "Label6", 1905, std::nullopt},
        RowCase{2, "Label2", "Label7", 1905, 0x00000000}, RowCase{3, "Label3", "Label8", 1905, 0x00FF8080},
        RowCase{4, "Label4", "Label9", 1905, 0x0000FFFF}, RowCase{5, "Label5", "Label10", 1905, 0x00404080},
        RowCase{6, "Label12", "Label15", 1935, 0x00008080},
        RowCase{7, "Label13", "Label16", 1935, 0x0000C0C0},
        RowCase{8, "Label14", "Label17", 1935, 0x00E0E0E0}));

} // namespace
