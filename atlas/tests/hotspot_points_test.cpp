// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Points of the picture and the name the atlas shows for each.

#include "atlas/hotspot_map.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string_view>

namespace {

using atlas::Hotspot;
using atlas::HotspotMap;

// Checks point lookup: each case pairs a coordinate with the control name and organ name expected
// there, and one parameterised test body runs them all. The body asks the map twice, once for the
// hotspot and once for the name, so the two lookups are held to the same answer. An empty control
// name marks a point where no hotspot may be found.
struct PointCase
{
    int x;
    int y;
    std::string_view control; // empty: no hotspot
    std::string_view organ;
};

// GoogleTest prints the parameter of a failing case through this operator, so the report names the
// point instead of dumping the struct's bytes.
std::ostream &operator<<(std::ostream &os, const PointCase &c)
{
    return os << "(" << c.x << ", " << c.y << ")";
}

PointCase nothingAt(int x, int y)
{
    return {x, y, "", ""};
}

class HotspotMapPoint : public ::testing::TestWithParam<PointCase>
{
};

TEST_P(HotspotMapPoint, GivesTheTopmostHotspotAndItsName)
{
    const PointCase &c = GetParam();
    const Hotspot *hit = HotspotMap::hotspotAt(c.x, c.y);
    if (c.control.empty()) {
        EXPECT_EQ(hit, nullptr) << "got " << (hit ? hit->controlName : "");
    } else {
        // A fatal check, because the next line dereferences the pointer; on a miss the organ name
        // is not compared either.
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->controlName, c.control);
    }
    // Runs for misses too, where the name must come back empty.
    EXPECT_EQ(HotspotMap::organNameAt(c.x, c.y), c.organ);
}

// The ends of the int range must miss like any other outside point, so bounds arithmetic must not
// wrap there.
INSTANTIATE_TEST_SUITE_P(OutsideEveryHotspot, HotspotMapPoint,
    ::testing::Values(nothingAt(0, 0), nothingAt(4000, 1000), nothingAt(4700, 3000), nothingAt(300, 300),
        nothingAt(-15, -15), nothingAt(5000, 6000), nothingAt(INT_MIN, INT_MIN), nothingAt(INT_MAX, INT_MAX),
        nothingAt(INT_MAX, 2000), nothingAt(2000, INT_MIN)));

INSTANTIATE_TEST_SUITE_P(LeftAndTopEdgesBelong, HotspotMapPoint,
    ::testing::Values(
        PointCase{1200, 1920, "Label3", "Легкие"}, nothingAt(1199, 1920), nothingAt(1200, 1919)));

// Right and bottom edges are exclusive: x = 3614 still hits Label2, while 3615 hits nothing.
INSTANTIATE_TEST_SUITE_P(RightAndBottomEdgesDoNot, HotspotMapPoint,
    ::testing::Values(PointCase{3480, 3200, "Label23", "Желудок"}, nothingAt(3495, 3200),
        PointCase{3614, 2000, "Label2", "Легкие"}, nothingAt(3615, 2000),
        PointCase{2700, 5054, "Label11", "Мочевой пузырь"}, nothingAt(2700, 5055)));

INSTANTIATE_TEST_SUITE_P(TopmostOwnsOverlaps, HotspotMapPoint,
    ::testing::Values(PointCase{2800, 2500, "Label6", "Поджелудочная железа"},
        PointCase{2894, 2894, "Label6", "Поджелудочная железа"}, PointCase{2895, 2500, "Label4", "Печень"},
        PointCase{1600, 2200, "Label5", "Печень"}, PointCase{1500, 2200, "Label3", "Легкие"},
        PointCase{3100, 2200, "Label4", "Печень"}, PointCase{3100, 2100, "Label2", "Легкие"},
        PointCase{2160, 2160, "Label5", "Печень"}, PointCase{2175, 2160, "Label1", "Сердце"}));

// A seam is 15 twips wide, so the one starting at 2400 covers x = 2400 to 2414, and 2415 already
// belongs to Label7.
INSTANTIATE_TEST_SUITE_P(FifteenTwipSeams, HotspotMapPoint,
    ::testing::Values(PointCase{2400, 3600, "Label18", "Спинная аорта"},
        PointCase{2414, 3700, "Label18", "Спинная аорта"}, PointCase{2415, 3700, "Label7", "Почки"},
        PointCase{2760, 3600, "Label10", "Тонкий и толстый кишечник"},
        PointCase{1920, 2760, "Label15", "Жировое тело"},
        PointCase{1920, 2775, "Label14", "Правый яичник (левый яичник удален)"},
        PointCase{2520, 2400, "Label16", "Желчный пузырь на средней лопасти печени"},
        PointCase{2535, 2400, "Label6", "Поджелудочная железа"}, PointCase{3240, 3480, "Label23", "Желудок"},
        PointCase{3300, 3495, "Label10", "Тонкий и толстый кишечник"}));

INSTANTIATE_TEST_SUITE_P(OrgansOfThePicture, HotspotMapPoint,
    ::testing::Values(PointCase{1300, 2000, "Label3", "Легкие"}, PointCase{3100, 2000, "Label2", "Легкие"},
        PointCase{2300, 1800, "Label1", "Сердце"}, PointCase{3360, 3960, "Label21", "Селезенка"},
        PointCase{3494, 4094, "Label21", "Селезенка"}));

} // namespace
