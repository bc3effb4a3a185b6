// The ten areas where two hotspots overlap: who owns each, where ownership
// ends, and that the table holds no other overlap.

#include "atlas/hotspot_map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace {

using atlas::Hotspot;
using atlas::HotspotMap;

struct Area
{
    int left, top, right, bottom; // half-open
    bool operator==(const Area &o) const
    {
        return std::tie(left, top, right, bottom) == std::tie(o.left, o.top, o.right, o.bottom);
    }
};

std::ostream &operator<<(std::ostream &os, const Area &a)
{
    return os << "[" << a.left << ", " << a.right << ") x [" << a.top << ", " << a.bottom << ")";
}

// A point just outside the overlap, on the side of the hidden hotspot.
struct Beside
{
    int x, y;
    std::string_view control;
};

struct Overlap
{
    Area area;
    std::string_view owner;
    std::string_view hidden;
    std::string_view ownerName;
    std::vector<Beside> beside;
};

std::ostream &operator<<(std::ostream &os, const Overlap &o)
{
    return os << o.owner << " over " << o.hidden << " " << o.area;
}

const std::vector<Overlap> &listedOverlaps()
{
    static const std::vector<Overlap> overlaps{
        {{3240, 3480, 3375, 3495}, "Label23", "Label10", "Желудок",
            {{3300, 3495, "Label10"}, {3239, 3485, "Label10"}}},
        {{2400, 3600, 2415, 3855}, "Label18", "Label7", "Спинная аорта", {{2415, 3700, "Label7"}}},
        {{2520, 2400, 2535, 2655}, "Label16", "Label6", "Желчный пузырь на средней лопасти печени",
            {{2535, 2500, "Label6"}, {2530, 2655, "Label6"}}},
        {{1920, 2760, 2175, 2775}, "Label15", "Label14", "Жировое тело",
            {{2000, 2775, "Label14"}, {1919, 2765, "Label14"}}},
        {{1920, 2640, 2175, 2655}, "Label15", "Label5", "Жировое тело",
            {{2000, 2639, "Label5"}, {1919, 2645, "Label5"}}},
        {{2760, 3600, 2775, 3855}, "Label10", "Label7", "Тонкий и толстый кишечник",
            {{2759, 3700, "Label7"}}},
        {{2760, 2400, 2895, 2895}, "Label6", "Label4", "Поджелудочная железа",
            {{2895, 2500, "Label4"}, {2800, 2399, "Label4"}}},
        {{1560, 2160, 1695, 2295}, "Label5", "Label3", "Печень",
            {{1559, 2200, "Label3"}, {1600, 2159, "Label3"}}},
        {{2160, 2160, 2175, 2295}, "Label5", "Label1", "Печень",
            {{2175, 2200, "Label1"}, {2165, 2159, "Label1"}}},
        {{3000, 2160, 3375, 2295}, "Label4", "Label2", "Печень",
            {{3375, 2200, "Label2"}, {3100, 2159, "Label2"}}},
    };
    return overlaps;
}

const Hotspot &byControl(std::string_view control)
{
    const auto &table = HotspotMap::hotspots();
    const auto it =
        std::find_if(table.begin(), table.end(), [&](const Hotspot &h) { return h.controlName == control; });
    if (it == table.end())
        throw std::invalid_argument("no hotspot " + std::string(control));
    return *it;
}

class HotspotOverlap : public ::testing::TestWithParam<Overlap>
{
};

TEST_P(HotspotOverlap, BelongsToTheUpperHotspotUpToItsEdges)
{
    const Overlap &o = GetParam();
    const Area &a = o.area;
    const int midX = (a.left + a.right) / 2;
    const int midY = (a.top + a.bottom) / 2;
    const std::vector<std::pair<int, int>> inside{{a.left, a.top}, {a.right - 1, a.bottom - 1},
        {a.left, midY}, {midX, a.top}, {a.right - 1, midY}, {midX, a.bottom - 1}, {midX, midY}};
    for (const auto &[x, y] : inside) {
        SCOPED_TRACE(::testing::Message() << "(" << x << ", " << y << ")");
        EXPECT_TRUE(byControl(o.hidden).contains(x, y)) << "not an overlap";
        const Hotspot *hit = HotspotMap::hotspotAt(x, y);
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->controlName, o.owner);
        EXPECT_EQ(HotspotMap::organNameAt(x, y), o.ownerName);
    }
}

TEST_P(HotspotOverlap, JustOutsideShowsTheHiddenHotspot)
{
    for (const Beside &b : GetParam().beside) {
        SCOPED_TRACE(::testing::Message() << "(" << b.x << ", " << b.y << ")");
        const Hotspot *hit = HotspotMap::hotspotAt(b.x, b.y);
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->controlName, b.control);
        EXPECT_EQ(HotspotMap::organNameAt(b.x, b.y), byControl(b.control).organName);
    }
}

INSTANTIATE_TEST_SUITE_P(HotspotMap, HotspotOverlap, ::testing::ValuesIn(listedOverlaps()));

struct Found
{
    std::string_view upper;
    std::string_view lower;
    Area area;
    bool operator==(const Found &o) const { return upper == o.upper && lower == o.lower && area == o.area; }
};

std::ostream &operator<<(std::ostream &os, const Found &f)
{
    return os << f.upper << " over " << f.lower << " " << f.area;
}

Area intersection(const Area &a, const Area &b)
{
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
        std::min(a.bottom, b.bottom)};
}

bool isEmpty(const Area &a)
{
    return a.left >= a.right || a.top >= a.bottom;
}

Area areaOf(const Hotspot &h)
{
    return {h.left, h.top, h.left + h.width, h.top + h.height};
}

// Ties the table's stacking order to the overlap list: a swapped entry or a
// mistyped rectangle shows up as a missing, extra or wrongly owned area.
TEST(HotspotOverlaps, AreExactlyTheListedTen)
{
    const auto &table = HotspotMap::hotspots();
    std::vector<Found> found;
    for (std::size_t i = 0; i < table.size(); ++i) {
        for (std::size_t j = i + 1; j < table.size(); ++j) {
            const Area shared = intersection(areaOf(table[i]), areaOf(table[j]));
            if (!isEmpty(shared))
                found.push_back({table[i].controlName, table[j].controlName, shared});
        }
    }
    std::vector<Found> expected;
    for (const Overlap &o : listedOverlaps())
        expected.push_back({o.owner, o.hidden, o.area});

    const auto order = [](const Found &a, const Found &b) {
        return std::tie(a.upper, a.lower) < std::tie(b.upper, b.lower);
    };
    std::sort(found.begin(), found.end(), order);
    std::sort(expected.begin(), expected.end(), order);
    EXPECT_EQ(found, expected);
}

TEST(HotspotOverlaps, NoPointLiesInThreeHotspots)
{
    const auto &table = HotspotMap::hotspots();
    for (std::size_t i = 0; i < table.size(); ++i)
        for (std::size_t j = i + 1; j < table.size(); ++j)
            for (std::size_t k = j + 1; k < table.size(); ++k)
                EXPECT_TRUE(
                    isEmpty(intersection(intersection(areaOf(table[i]), areaOf(table[j])), areaOf(table[k]))))
                    << table[i].controlName << ", " << table[j].controlName << ", " << table[k].controlName;
}

} // namespace
