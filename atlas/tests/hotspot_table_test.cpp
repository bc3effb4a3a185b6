// The twenty records themselves, and the shape every record must have.

#include "atlas/hotspot_map.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string_view>

namespace {

using atlas::Hotspot;
using atlas::HotspotMap;

struct Row
{
    std::size_t order; // 1 = topmost
    Hotspot expected;
};

std::ostream &operator<<(std::ostream &os, const Row &row)
{
    return os << row.order << " " << row.expected.controlName;
}

class HotspotTableRow : public ::testing::TestWithParam<Row>
{
};

TEST_P(HotspotTableRow, StandsInStackingOrderWithItsRectangleAndName)
{
    const Row &row = GetParam();
    const Hotspot &actual = HotspotMap::hotspots().at(row.order - 1);
    EXPECT_EQ(actual.controlName, row.expected.controlName);
    EXPECT_EQ(actual.left, row.expected.left);
    EXPECT_EQ(actual.top, row.expected.top);
    EXPECT_EQ(actual.width, row.expected.width);
    EXPECT_EQ(actual.height, row.expected.height);
    EXPECT_EQ(actual.organName, row.expected.organName);
}

INSTANTIATE_TEST_SUITE_P(HotspotMap, HotspotTableRow,
    ::testing::Values(Row{1, {"Label23", 3240, 3000, 255, 495, "Желудок"}},
        Row{2, {"Label22", 1320, 2520, 135, 855, "Яйцевод правый"}},
        Row{3, {"Label21", 3360, 3960, 135, 135, "Селезенка"}},
        Row{4, {"Label18", 2280, 3600, 135, 615, "Спинная аорта"}},
        Row{5, {"Label17", 2280, 3000, 135, 495, "Задняя полая вена"}},
        Row{6, {"Label16", 2280, 2400, 255, 255, "Желчный пузырь на средней лопасти печени"}},
        Row{7, {"Label15", 1920, 2640, 255, 135, "Жировое тело"}},
        Row{8, {"Label14", 1560, 2760, 615, 1455, "Правый яичник (левый яичник удален)"}},
        Row{9, {"Label12", 1680, 4320, 495, 495, "Маточный отдел яйцевода"}},
        Row{10, {"Label11", 2640, 4440, 375, 615, "Мочевой пузырь"}},
        Row{11, {"Label10", 2760, 3480, 615, 375, "Тонкий и толстый кишечник"}},
        Row{12, {"Label9", 2280, 4440, 255, 615, "Тонкий и толстый кишечник"}},
        Row{13, {"Label8", 2520, 3960, 735, 375, "Тонкий и толстый кишечник"}},
        Row{14, {"Label7", 2400, 3600, 375, 255, "Почки"}},
        Row{15, {"Label6", 2520, 2400, 375, 615, "Поджелудочная железа"}},
        Row{16, {"Label5", 1560, 2160, 615, 495, "Печень"}},
        Row{17, {"Label4", 2760, 2160, 615, 735, "Печень"}},
        Row{18, {"Label3", 1200, 1920, 495, 375, "Легкие"}},
        Row{19, {"Label2", 3000, 1920, 615, 375, "Легкие"}},
        Row{20, {"Label1", 2160, 1680, 375, 615, "Сердце"}}));

// Seams between neighbours are one screen pixel only because of this grid;
// a mistyped coordinate usually falls off it.
TEST(HotspotTableShape, LiesOnTheGridInsideThePicture)
{
    std::set<std::string_view> controls;
    std::set<std::string_view> names;
    for (const Hotspot &h : HotspotMap::hotspots()) {
        SCOPED_TRACE(h.controlName);
        EXPECT_EQ(h.left % 120, 0);
        EXPECT_EQ(h.top % 120, 0);
        EXPECT_EQ(h.width % 120, 15);
        EXPECT_EQ(h.height % 120, 15);
        EXPECT_GE(h.left, 1200);
        EXPECT_GE(h.top, 1680);
        EXPECT_LE(h.left + h.width, 3615);
        EXPECT_LE(h.top + h.height, 5055);
        controls.insert(h.controlName);
        names.insert(h.organName);
    }
    EXPECT_EQ(controls.size(), HotspotMap::kSize);
    EXPECT_EQ(names.size(), 16u);
}

} // namespace
