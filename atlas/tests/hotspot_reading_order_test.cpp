// The order in which the keyboard walks the twenty regions.

#include "atlas/hotspot_map.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace {

using atlas::HotspotMap;

TEST(HotspotMap, ReadingOrderRunsTopToBottomThenLeftToRightOverEveryRegionOnce)
{
    std::vector<std::string_view> names;
    for (const atlas::Hotspot *hotspot : HotspotMap::readingOrder())
        names.push_back(hotspot->controlName);
    const std::vector<std::string_view> expected{"Label1", "Label3", "Label2", "Label5", "Label4", "Label16",
        "Label6", "Label22", "Label15", "Label14", "Label17", "Label23", "Label10", "Label18", "Label7",
        "Label8", "Label21", "Label12", "Label9", "Label11"};
    EXPECT_EQ(names, expected);
}

} // namespace
