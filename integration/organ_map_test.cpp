// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The anatomy picture against the places the atlas and the labelling exercise
// point at, through the organ maps that ./generate renders from the picture's
// own SVG (one grey value per organ, 0 where no organ is drawn): one over the
// bitmap, and one over the atlas's picture on screens at 125 to 300 %. The
// places come from the programs' own tables, mapped onto the map by the rule
// each window stretches the picture with.
#include "arrow_table.h"
#include "atlas/hotspot_map.h"
#include "labelling/labelling_board.h"

#include <QFile>
#include <QImage>
#include <QString>
#include <QTextStream>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace labelling {

void PrintTo(const Arrow &arrow, std::ostream *os)
{
    *os << arrow.controlName;
}

} // namespace labelling

namespace {

constexpr int kBitmapWidth = 308;
constexpr int kBitmapHeight = 400;

// The atlas stretches the bitmap over the 4875 x 5910-twip client area of
// Picture1, in whose twips its regions are given; the exercise stretches it
// over Image1, 7200 x 6855 twips from the window's corner, in whose twips
// its arrows are given.
constexpr double kAtlasWidthTwips = 4875;
constexpr double kAtlasHeightTwips = 5910;
constexpr double kExerciseWidthTwips = 7200;
constexpr double kExerciseHeightTwips = 6855;

// The display scales, in per cent, at which the atlas's picture is held to
// its regions: 100 is the bitmap itself, the others the organ maps of the
// atlas's picture on such a screen.
const std::vector<int> kScales{100, 125, 150, 200, 300};

// The point of Picture1 over the centre of pixel (x, y) of a map of the
// given size that the atlas stretches over its picture box.
int atlasX(int x, int mapWidth = kBitmapWidth)
{
    return static_cast<int>(std::lround((x + 0.5) * kAtlasWidthTwips / mapWidth));
}

int atlasY(int y, int mapHeight = kBitmapHeight)
{
    return static_cast<int>(std::lround((y + 0.5) * kAtlasHeightTwips / mapHeight));
}

const atlas::Hotspot *hotspotAt(int x, int y)
{
    return atlas::HotspotMap::hotspotAt(atlasX(x), atlasY(y));
}

// The organs of the map and the names the atlas calls them by. The gall
// bladder's region names the middle lobe of the liver it lies on. The left
// oviduct, and the lower course of the right one from its region down beside
// the ovary to the uterus, are drawn without a region.
struct MapOrgan
{
    const char *id;
    std::set<std::string_view> names;
};

const std::vector<MapOrgan> &mapOrgans()
{
    static const std::vector<MapOrgan> organs{
        {"heart", {"Сердце"}},
        {"lungs", {"Легкие"}},
        {"liver", {"Печень"}},
        {"liver_middle_lobe", {"Печень", "Желчный пузырь на средней лопасти печени"}},
        {"gall_bladder", {"Желчный пузырь на средней лопасти печени"}},
        {"pancreas", {"Поджелудочная железа"}},
        {"stomach", {"Желудок"}},
        {"fat_body", {"Жировое тело"}},
        {"ovary", {"Правый яичник (левый яичник удален)"}},
        {"right_oviduct", {"Яйцевод правый"}},
        {"left_oviduct", {}},
        {"vena_cava", {"Задняя полая вена"}},
        {"aorta", {"Спинная аорта"}},
        {"kidneys", {"Почки"}},
        {"intestine", {"Тонкий и толстый кишечник"}},
        {"spleen", {"Селезенка"}},
        {"uterus", {"Маточный отдел яйцевода"}},
        {"urinary_bladder", {"Мочевой пузырь"}},
        {"right_oviduct_lower", {}},
    };
    return organs;
}

const MapOrgan *organById(const std::string &id)
{
    for (const MapOrgan &organ : mapOrgans())
        if (id == organ.id)
            return &organ;
    return nullptr;
}

class OrganMap
{
public:
    // The bitmap's map, or the atlas's at a display scale of scale per cent.
    explicit OrganMap(int scale = 100)
    {
        const QString file = scale == 100 ? QStringLiteral("frog_anatomy_mask.png")
                                          : QStringLiteral("frog_anatomy_mask_%1.png").arg(scale);
        m_image =
            QImage(QStringLiteral(KIT_PICTURES_ART "/") + file).convertToFormat(QImage::Format_Grayscale8);
        // The atlas's picture box, 325 x 394 pixels at 100 %, rounded half
        // to even as the generator rounds (492.5 to 492).
        m_expected = scale == 100 ? QSize(kBitmapWidth, kBitmapHeight)
                                  : QSize(static_cast<int>(std::nearbyint(325 * scale / 100.0)),
                                      static_cast<int>(std::nearbyint(394 * scale / 100.0)));
        QFile list(QStringLiteral(KIT_PICTURES_ART "/frog_anatomy_mask.txt"));
        if (list.open(QIODevice::ReadOnly | QIODevice::Text)) {
            QTextStream in(&list);
            while (!in.atEnd()) {
                const QString line = in.readLine().trimmed();
                if (line.isEmpty() || line.startsWith(u'#'))
                    continue;
                const QStringList fields = line.split(u' ', Qt::SkipEmptyParts);
                if (fields.size() == 2)
                    m_ids[fields[0].toInt()] = fields[1].toStdString();
            }
        }
    }

    bool loaded() const { return !m_image.isNull() && m_image.size() == m_expected && !m_ids.empty(); }

    int width() const { return m_image.width(); }
    int height() const { return m_image.height(); }

    // What a click on map pixel (x, y) names in the atlas.
    std::string_view nameAt(int x, int y) const
    {
        return atlas::HotspotMap::organNameAt(atlasX(x, width()), atlasY(y, height()));
    }

    // The organ id at a pixel; empty where no organ is drawn or off the map.
    std::string at(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= m_image.width() || y >= m_image.height())
            return {};
        const auto found = m_ids.find(m_image.constScanLine(y)[x]);
        return found == m_ids.end() ? std::string() : found->second;
    }

    const std::map<int, std::string> &ids() const { return m_ids; }

private:
    QImage m_image;
    QSize m_expected;
    std::map<int, std::string> m_ids;
};

const OrganMap &organMap(int scale = 100)
{
    static std::map<int, OrganMap> maps;
    auto found = maps.find(scale);
    if (found == maps.end())
        found = maps.emplace(scale, OrganMap(scale)).first;
    return found->second;
}

struct Pixel
{
    int x;
    int y;
    bool operator<(const Pixel &o) const { return y != o.y ? y < o.y : x < o.x; }
};

std::set<Pixel> pixelsOf(const std::string &id, const OrganMap &map = organMap())
{
    std::set<Pixel> pixels;
    for (int y = 0; y < map.height(); ++y)
        for (int x = 0; x < map.width(); ++x)
            if (map.at(x, y) == id)
                pixels.insert({x, y});
    return pixels;
}

// Pieces that touch, corners included.
std::vector<std::vector<Pixel>> piecesOf(std::set<Pixel> pixels)
{
    std::vector<std::vector<Pixel>> pieces;
    while (!pixels.empty()) {
        std::vector<Pixel> piece{*pixels.begin()};
        pixels.erase(pixels.begin());
        for (std::size_t i = 0; i < piece.size(); ++i)
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const auto next = pixels.find({piece[i].x + dx, piece[i].y + dy});
                    if (next != pixels.end()) {
                        piece.push_back(*next);
                        pixels.erase(next);
                    }
                }
        pieces.push_back(piece);
    }
    return pieces;
}

// A square of 2 x 2 pixels all in the set: more than a one-pixel strip.
bool holdsASquare(const std::set<Pixel> &pixels, Pixel *where)
{
    for (const Pixel &p : pixels)
        if (pixels.count({p.x + 1, p.y}) && pixels.count({p.x, p.y + 1})
            && pixels.count({p.x + 1, p.y + 1})) {
            *where = p;
            return true;
        }
    return false;
}

std::string describe(const Pixel &p, const OrganMap &map = organMap())
{
    std::ostringstream text;
    text << "(" << p.x << ", " << p.y << ") names \"" << map.nameAt(p.x, p.y) << "\"";
    return text.str();
}

// An organ of the map at one display scale.
struct OrganAtScale
{
    MapOrgan organ;
    int scale;
};

void PrintTo(const OrganAtScale &param, std::ostream *os)
{
    *os << param.organ.id << " at " << param.scale << " %";
}

std::string organAtScaleName(const testing::TestParamInfo<OrganAtScale> &info)
{
    return std::string(info.param.organ.id) + "_at" + std::to_string(info.param.scale);
}

std::vector<OrganAtScale> atEveryScale(const std::vector<MapOrgan> &organs)
{
    std::vector<OrganAtScale> params;
    for (const MapOrgan &organ : organs)
        for (int scale : kScales)
            params.push_back({organ, scale});
    return params;
}

TEST(OrganMapFile, NamesEveryOrganOfThePicture)
{
    ASSERT_TRUE(organMap().loaded());
    std::set<std::string> listed;
    for (const auto &entry : organMap().ids())
        listed.insert(entry.second);
    std::set<std::string> known;
    for (const MapOrgan &organ : mapOrgans())
        known.insert(organ.id);
    EXPECT_EQ(listed, known);
}

// Every name of the atlas belongs to an organ of the picture.
TEST(OrganMapFile, EveryRegionNamesAnOrganOfThePicture)
{
    for (const atlas::Hotspot &hotspot : atlas::HotspotMap::hotspots()) {
        bool drawn = false;
        for (const MapOrgan &organ : mapOrgans())
            drawn = drawn || organ.names.count(hotspot.organName) > 0;
        EXPECT_TRUE(drawn) << hotspot.controlName << " names \"" << hotspot.organName << "\"";
    }
}

class OrganInItsRegions : public testing::TestWithParam<OrganAtScale>
{
};

// A click anywhere on a drawn organ names it, at every display scale: at
// least nine tenths of its screen pixels and the middle of each of its
// pieces, and nowhere more than a one-pixel seam names another organ.
TEST_P(OrganInItsRegions, ClicksOnItNameIt)
{
    const OrganMap &map = organMap(GetParam().scale);
    ASSERT_TRUE(map.loaded());
    const MapOrgan &organ = GetParam().organ;
    const std::set<Pixel> pixels = pixelsOf(organ.id, map);
    ASSERT_FALSE(pixels.empty()) << organ.id << " is not drawn";

    int named = 0;
    std::set<Pixel> namedOther;
    for (const Pixel &p : pixels) {
        const std::string_view name = map.nameAt(p.x, p.y);
        if (organ.names.count(name))
            ++named;
        else if (!name.empty())
            namedOther.insert(p);
    }
    EXPECT_GE(named * 10, static_cast<int>(pixels.size()) * 9)
        << organ.id << ": " << named << " of " << pixels.size() << " pixels named";
    Pixel square{};
    EXPECT_FALSE(holdsASquare(namedOther, &square)) << organ.id << " at " << describe(square, map);

    // Pieces of at least 20 bitmap pixels' area.
    const std::size_t smallest = 20 * map.width() * map.height() / (kBitmapWidth * kBitmapHeight);
    for (const std::vector<Pixel> &piece : piecesOf(pixels)) {
        if (piece.size() < smallest)
            continue;
        double sx = 0, sy = 0;
        for (const Pixel &p : piece) {
            sx += p.x;
            sy += p.y;
        }
        const Pixel middle{static_cast<int>(sx / piece.size()), static_cast<int>(sy / piece.size())};
        EXPECT_TRUE(organ.names.count(map.nameAt(middle.x, middle.y)))
            << organ.id << ": the middle of a piece of " << piece.size() << " pixels "
            << describe(middle, map);
    }
}

std::vector<MapOrgan> organsWith(bool regions)
{
    std::vector<MapOrgan> organs;
    for (const MapOrgan &organ : mapOrgans())
        if (organ.names.empty() != regions)
            organs.push_back(organ);
    return organs;
}

INSTANTIATE_TEST_SUITE_P(
    Atlas, OrganInItsRegions, testing::ValuesIn(atEveryScale(organsWith(true))), organAtScaleName);

class OrganWithoutRegion : public testing::TestWithParam<OrganAtScale>
{
};

// The ducts drawn without a region (the left oviduct framing the stomach,
// the right one's lower course beside the ovary) are drawn at length, and no
// click on them names another organ, at any display scale.
TEST_P(OrganWithoutRegion, IsDrawnAndNamesNothing)
{
    const OrganMap &map = organMap(GetParam().scale);
    ASSERT_TRUE(map.loaded());
    const std::set<Pixel> pixels = pixelsOf(GetParam().organ.id, map);
    // Either duct covers more than 150 bitmap pixels' area.
    EXPECT_GT(pixels.size() * kBitmapWidth * kBitmapHeight, 150u * map.width() * map.height());
    std::set<Pixel> named;
    for (const Pixel &p : pixels)
        if (!map.nameAt(p.x, p.y).empty())
            named.insert(p);
    Pixel square{};
    EXPECT_FALSE(holdsASquare(named, &square)) << describe(square, map);
}

INSTANTIATE_TEST_SUITE_P(
    Atlas, OrganWithoutRegion, testing::ValuesIn(atEveryScale(organsWith(false))), organAtScaleName);

class RegionOnItsOrgan : public testing::TestWithParam<std::size_t>
{
};

// The part of a region that a click reaches lies on its organ: its middle,
// most of its area, and nowhere more than a seam on another organ.
TEST_P(RegionOnItsOrgan, ItsPixelsShowItsOrgan)
{
    ASSERT_TRUE(organMap().loaded());
    const atlas::Hotspot &hotspot = atlas::HotspotMap::hotspots()[GetParam()];
    int owned = 0;
    int onOrgan = 0;
    std::set<Pixel> onOther;
    for (int y = 0; y < kBitmapHeight; ++y)
        for (int x = 0; x < kBitmapWidth; ++x) {
            if (hotspotAt(x, y) != &hotspot)
                continue;
            ++owned;
            const std::string id = organMap().at(x, y);
            const MapOrgan *organ = organById(id);
            if (organ && organ->names.count(hotspot.organName))
                ++onOrgan;
            else if (!id.empty())
                onOther.insert({x, y});
        }
    ASSERT_GT(owned, 0);
    EXPECT_GE(onOrgan * 10, owned * 6)
        << hotspot.controlName << ": " << onOrgan << " of " << owned << " pixels on " << hotspot.organName;
    Pixel square{};
    EXPECT_FALSE(holdsASquare(onOther, &square))
        << hotspot.controlName << " at (" << square.x << ", " << square.y << ") lies on "
        << organMap().at(square.x, square.y);

    const int middleX =
        static_cast<int>((hotspot.left + hotspot.width / 2.0) * kBitmapWidth / kAtlasWidthTwips);
    const int middleY =
        static_cast<int>((hotspot.top + hotspot.height / 2.0) * kBitmapHeight / kAtlasHeightTwips);
    const MapOrgan *middle = organById(organMap().at(middleX, middleY));
    EXPECT_TRUE(middle && middle->names.count(hotspot.organName))
        << hotspot.controlName << ": its middle (" << middleX << ", " << middleY << ") lies on "
        << organMap().at(middleX, middleY);
}

INSTANTIATE_TEST_SUITE_P(Atlas, RegionOnItsOrgan, testing::Range<std::size_t>(0, atlas::HotspotMap::kSize),
    [](const testing::TestParamInfo<std::size_t> &info) {
        return std::string(atlas::HotspotMap::hotspots()[info.param].controlName);
    });

class ArrowOnItsOrgan : public testing::TestWithParam<labelling::Arrow>
{
};

// The organs that the atlas names as the exercise names the row's key.
std::set<std::string> organsOfKey(std::string_view key)
{
    std::set<std::string> ids;
    const QString wanted = QString::fromUtf8(key.data(), static_cast<int>(key.size()));
    for (const MapOrgan &organ : mapOrgans())
        for (std::string_view name : organ.names)
            if (QString::fromUtf8(name.data(), static_cast<int>(name.size())).toUpper() == wanted)
                ids.insert(organ.id);
    return ids;
}

// The organ end of each arrow lies at least three bitmap pixels inside the
// organ that is its row's key.
TEST_P(ArrowOnItsOrgan, EndLiesWellInsideItsOrgan)
{
    ASSERT_TRUE(organMap().loaded());
    const labelling::Arrow &arrow = GetParam();
    const std::set<std::string> organs = organsOfKey(labelling::LabellingBoard::key(arrow.row));
    ASSERT_FALSE(organs.empty()) << arrow.controlName;
    const double x = arrow.organPoint().x * kBitmapWidth / kExerciseWidthTwips;
    const double y = arrow.organPoint().y * kBitmapHeight / kExerciseHeightTwips;
    constexpr double margin = 3.0;
    for (int py = static_cast<int>(y - margin) - 1; py <= static_cast<int>(y + margin) + 1; ++py)
        for (int px = static_cast<int>(x - margin) - 1; px <= static_cast<int>(x + margin) + 1; ++px)
            if (std::hypot(px + 0.5 - x, py + 0.5 - y) <= margin) {
                EXPECT_TRUE(organs.count(organMap().at(px, py)))
                    << arrow.controlName << " ends at (" << x << ", " << y << "); (" << px << ", " << py
                    << ") shows \"" << organMap().at(px, py) << "\"";
            }
}

INSTANTIATE_TEST_SUITE_P(Exercise, ArrowOnItsOrgan, testing::ValuesIn(labelling::arrows()),
    [](const testing::TestParamInfo<labelling::Arrow> &info) { return std::string(info.param.controlName); });

} // namespace
