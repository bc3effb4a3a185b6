// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

// What every record of the hotspot table must satisfy, and the names the
// records share.

#include "atlas/hotspot_map.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

using atlas::Hotspot;
using atlas::HotspotMap;

class HotspotRecord : public ::testing::TestWithParam<std::size_t>
{
protected:
    const Hotspot &hotspot() const { return HotspotMap::hotspots().at(GetParam()); }
};

// Seams between neighbours are one screen pixel only because of this grid;
// a mistyped coordinate usually falls off it.
TEST_P(HotspotRecord, LiesOnTheTwipGridWithFifteenTwipSeams)
{
    const Hotspot &h = hotspot();
    EXPECT_EQ(h.left % 120, 0);
    EXPECT_EQ(h.top % 120, 0);
    EXPECT_EQ(h.width % 120, 15);
    EXPECT_EQ(h.height % 120, 15);
}

TEST_P(HotspotRecord, LiesWithinTheOrgansOfThePicture)
{
    const Hotspot &h = hotspot();
    EXPECT_GE(h.left, 1200);
    EXPECT_GE(h.top, 1680);
    EXPECT_LE(h.left + h.width, 3615);
    EXPECT_LE(h.top + h.height, 5055);
}

TEST_P(HotspotRecord, HasALabelOfItsOwnAndAnOrganName)
{
    const Hotspot &h = hotspot();
    EXPECT_EQ(h.controlName.substr(0, 5), "Label");
    EXPECT_FALSE(h.organName.empty());
    for (std::size_t i = 0; i < HotspotMap::kSize; ++i) {
        if (i != GetParam()) {
            EXPECT_NE(HotspotMap::hotspots()[i].controlName, h.controlName) << "entry " << i + 1;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(HotspotMap, HotspotRecord, ::testing::Range(std::size_t(0), HotspotMap::kSize),
    [](const ::testing::TestParamInfo<std::size_t> &info) {
        return std::string(HotspotMap::hotspots().at(info.param).controlName);
    });

// Sixteen names: three are shown by more than one region, the rest by one each.
TEST(HotspotNames, SixteenOfWhichThreeAreShared)
{
    std::map<std::string_view, std::set<std::string_view>> controlsByName;
    for (const Hotspot &h : HotspotMap::hotspots())
        controlsByName[h.organName].insert(h.controlName);
    EXPECT_EQ(controlsByName.size(), 16u);

    const std::map<std::string_view, std::set<std::string_view>> shared{
        {"Легкие", {"Label2", "Label3"}},
        {"Печень", {"Label4", "Label5"}},
        {"Тонкий и толстый кишечник", {"Label8", "Label9", "Label10"}},
    };
    for (const auto &[name, controls] : controlsByName) {
        const auto it = shared.find(name);
        if (it != shared.end()) {
            EXPECT_EQ(controls, it->second) << name;
        } else {
            EXPECT_EQ(controls.size(), 1u) << name;
        }
    }
}

} // namespace
