// The anatomy picture against the places the atlas and the labelling exercise
// point at, through the organ map that ./generate renders from the picture's
// own SVG (one grey value per organ, 0 where no organ is drawn). The places
// come from the programs' own tables, mapped onto the bitmap by the rule each
// window stretches the picture with.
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

// The point of Picture1 over the centre of bitmap pixel (x, y).
int atlasX(int x)
{
    return static_cast<int>(std::lround((x + 0.5) * kAtlasWidthTwips / kBitmapWidth));
}

int atlasY(int y)
{
    return static_cast<int>(std::lround((y + 0.5) * kAtlasHeightTwips / kBitmapHeight));
}

// What a click on bitmap pixel (x, y) names in the atlas.
std::string_view nameAt(int x, int y)
{
    return atlas::HotspotMap::organNameAt(atlasX(x), atlasY(y));
}

const atlas::Hotspot *hotspotAt(int x, int y)
{
    return atlas::HotspotMap::hotspotAt(atlasX(x), atlasY(y));
}

// The organs of the map and the names the atlas calls them by. The gall
// bladder's region names the middle lobe of the liver it lies on. The left
// oviduct is the one organ drawn without a region.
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
    };
    return organs;
}

void PrintTo(const MapOrgan &organ, std::ostream *os)
{
    *os << organ.id;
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
    OrganMap()
    {
        m_image = QImage(QStringLiteral(KIT_PICTURES_ART "/frog_anatomy_mask.png"))
                      .convertToFormat(QImage::Format_Grayscale8);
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

    bool loaded() const { return m_image.size() == QSize(kBitmapWidth, kBitmapHeight) && !m_ids.empty(); }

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
    std::map<int, std::string> m_ids;
};

const OrganMap &organMap()
{
    static const OrganMap map;
    return map;
}

struct Pixel
{
    int x;
    int y;
    bool operator<(const Pixel &o) const { return y != o.y ? y < o.y : x < o.x; }
};

std::set<Pixel> pixelsOf(const std::string &id)
{
    std::set<Pixel> pixels;
    for (int y = 0; y < kBitmapHeight; ++y)
        for (int x = 0; x < kBitmapWidth; ++x)
            if (organMap().at(x, y) == id)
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

std::string describe(const Pixel &p)
{
    std::ostringstream text;
    text << "(" << p.x << ", " << p.y << ") names \"" << nameAt(p.x, p.y) << "\"";
    return text.str();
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

class OrganInItsRegions : public testing::TestWithParam<MapOrgan>
{
};

// A click anywhere on a drawn organ names it: at least nine tenths of its
// pixels and the middle of each of its pieces, and nowhere more than a
// one-pixel seam names another organ.
TEST_P(OrganInItsRegions, ClicksOnItNameIt)
{
    ASSERT_TRUE(organMap().loaded());
    const MapOrgan &organ = GetParam();
    const std::set<Pixel> pixels = pixelsOf(organ.id);
    ASSERT_FALSE(pixels.empty()) << organ.id << " is not drawn";

    int named = 0;
    std::set<Pixel> namedOther;
    for (const Pixel &p : pixels) {
        const std::string_view name = nameAt(p.x, p.y);
        if (organ.names.count(name))
            ++named;
        else if (!name.empty())
            namedOther.insert(p);
    }
    EXPECT_GE(named * 10, static_cast<int>(pixels.size()) * 9)
        << organ.id << ": " << named << " of " << pixels.size() << " pixels named";
    Pixel square{};
    EXPECT_FALSE(holdsASquare(namedOther, &square)) << organ.id << " at " << describe(square);

    for (const std::vector<Pixel> &piece : piecesOf(pixels)) {
        if (piece.size() < 20)
            continue;
        double sx = 0, sy = 0;
        for (const Pixel &p : piece) {
            sx += p.x;
            sy += p.y;
        }
        const Pixel middle{static_cast<int>(sx / piece.size()), static_cast<int>(sy / piece.size())};
        EXPECT_TRUE(organ.names.count(nameAt(middle.x, middle.y)))
            << organ.id << ": the middle of a piece of " << piece.size() << " pixels " << describe(middle);
    }
}

std::vector<MapOrgan> organsWithRegions()
{
    std::vector<MapOrgan> organs;
    for (const MapOrgan &organ : mapOrgans())
        if (!organ.names.empty())
            organs.push_back(organ);
    return organs;
}

INSTANTIATE_TEST_SUITE_P(Atlas, OrganInItsRegions, testing::ValuesIn(organsWithRegions()),
    [](const testing::TestParamInfo<MapOrgan> &info) { return std::string(info.param.id); });

// The left oviduct is drawn, framing the stomach, and no click on it names anything.
TEST(OrganWithoutRegion, TheLeftOviductIsDrawnAndNamesNothing)
{
    ASSERT_TRUE(organMap().loaded());
    const std::set<Pixel> pixels = pixelsOf("left_oviduct");
    EXPECT_GT(pixels.size(), 500u);
    std::set<Pixel> named;
    for (const Pixel &p : pixels)
        if (!nameAt(p.x, p.y).empty())
            named.insert(p);
    Pixel square{};
    EXPECT_FALSE(holdsASquare(named, &square)) << describe(square);
}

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
