// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Where two hotspots overlap: the upper one owns the shared area up to its
// edges, the lower one the rest of its rectangle; and no point lies in three.

#include "hotspot_overlap.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using atlas::Hotspot;
using atlas::HotspotMap;

std::vector<std::pair<int, int>> pointsOf(const HotspotOverlap &o)
{
    const int midX = (o.left + o.right) / 2;
    const int midY = (o.top + o.bottom) / 2;
    return {{o.left, o.top}, {o.right - 1, o.bottom - 1}, {o.left, midY}, {midX, o.top}, {o.right - 1, midY},
        {midX, o.bottom - 1}, {midX, midY}};
}

// The points just outside each side of the area that only the lower hotspot holds.
std::vector<std::pair<int, int>> besideOf(const HotspotOverlap &o)
{
    const int midX = (o.left + o.right) / 2;
    const int midY = (o.top + o.bottom) / 2;
    std::vector<std::pair<int, int>> beside;
    for (const auto &[x, y] : std::vector<std::pair<int, int>>{
             {o.left - 1, midY}, {o.right, midY}, {midX, o.top - 1}, {midX, o.bottom}}) {
        int holders = 0;
        for (const Hotspot &h : HotspotMap::hotspots())
            holders += h.contains(x, y);
        if (o.lower->contains(x, y) && holders == 1)
            beside.emplace_back(x, y);
    }
    return beside;
}

class HotspotOverlapArea : public ::testing::TestWithParam<HotspotOverlap>
{
};

TEST_P(HotspotOverlapArea, BelongsToTheUpperHotspotUpToItsEdges)
{
    const HotspotOverlap &o = GetParam();
    for (const auto &[x, y] : pointsOf(o)) {
        SCOPED_TRACE(::testing::Message() << "(" << x << ", " << y << ")");
        EXPECT_EQ(HotspotMap::hotspotAt(x, y), o.upper);
        EXPECT_EQ(HotspotMap::organNameAt(x, y), o.upper->organName);
    }
}

TEST_P(HotspotOverlapArea, JustOutsideShowsTheHiddenHotspot)
{
    const HotspotOverlap &o = GetParam();
    const auto beside = besideOf(o);
    ASSERT_FALSE(beside.empty()) << "the lower hotspot is wholly covered";
    for (const auto &[x, y] : beside) {
        SCOPED_TRACE(::testing::Message() << "(" << x << ", " << y << ")");
        EXPECT_EQ(HotspotMap::hotspotAt(x, y), o.lower);
        EXPECT_EQ(HotspotMap::organNameAt(x, y), o.lower->organName);
    }
}

// On the grid, hotspots that overlap share whole seams: 120k + 15 twips each way.
TEST_P(HotspotOverlapArea, IsMadeOfWholeSeams)
{
    const HotspotOverlap &o = GetParam();
    EXPECT_EQ((o.right - o.left) % 120, 15);
    EXPECT_EQ((o.bottom - o.top) % 120, 15);
}

INSTANTIATE_TEST_SUITE_P(HotspotMap, HotspotOverlapArea, ::testing::ValuesIn(hotspotOverlaps()),
    [](const ::testing::TestParamInfo<HotspotOverlap> &info) { return info.param.name(); });

TEST(HotspotOverlaps, NoPointLiesInThreeHotspots)
{
    const auto &table = HotspotMap::hotspots();
    for (const HotspotOverlap &o : hotspotOverlaps()) {
        for (const Hotspot &third : table) {
            if (&third == o.upper || &third == o.lower)
                continue;
            EXPECT_FALSE(std::max(o.left, third.left) < std::min(o.right, third.left + third.width)
                && std::max(o.top, third.top) < std::min(o.bottom, third.top + third.height))
                << o << " and " << third.controlName;
        }
    }
}

} // namespace
