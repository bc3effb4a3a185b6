// The anatomy picture against the places the atlas and the labelling exercise
// point at, through the organ map that ./generate renders from the picture's
// own SVG (one grey value per organ, 0 where no organ is drawn).
#include <QFile>
#include <QImage>
#include <QTextStream>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <string>

namespace {

// A rectangle in bitmap pixels, edges as fractions of a pixel.
struct Area {
    const char* organ;
    double left, right, top, bottom;
};

// The atlas hotspots over the 308 x 400 bitmap, topmost first: where two
// overlap, the earlier one owns the shared part.
const Area hotspots[] = {
    {"stomach", 204.7, 220.8, 203.0, 236.5},
    {"right_oviduct", 83.4, 91.9, 170.6, 228.4},
    {"spleen", 212.3, 220.8, 268.0, 277.2},
    {"aorta", 144.0, 152.6, 243.7, 285.3},
    {"vena_cava", 144.0, 152.6, 203.0, 236.5},
    {"gall_bladder", 144.0, 160.2, 162.4, 179.7},
    {"fat_body", 121.3, 137.4, 178.7, 187.8},
    {"ovary", 98.6, 137.4, 186.8, 285.3},
    {"uterus", 106.1, 137.4, 292.4, 325.9},
    {"urinary_bladder", 166.8, 190.5, 300.5, 342.1},
    {"intestine", 174.4, 213.2, 235.5, 260.9},
    {"intestine", 144.0, 160.2, 300.5, 342.1},
    {"intestine", 159.2, 205.6, 268.0, 293.4},
    {"kidneys", 151.6, 175.3, 243.7, 260.9},
    {"pancreas", 159.2, 182.9, 162.4, 204.1},
    {"liver", 98.6, 137.4, 146.2, 179.7},
    {"liver", 174.4, 213.2, 146.2, 195.9},
    {"lungs", 75.8, 107.1, 129.9, 155.3},
    {"lungs", 189.5, 228.4, 129.9, 155.3},
    {"heart", 136.5, 160.2, 113.7, 155.3},
};
constexpr int hotspotCount = static_cast<int>(std::size(hotspots));

// The organ ends of the exercise's eight arrows, in bitmap pixels.
struct ArrowEnd {
    const char* organ;
    double x, y;
};

const ArrowEnd arrowEnds[] = {
    {"heart", 148.9, 126.0},  {"liver", 123.2, 154.0},   {"lungs", 92.4, 147.0},
    {"pancreas", 169.4, 175.1}, {"stomach", 210.5, 217.1}, {"intestine", 159.1, 294.1},
    {"urinary_bladder", 174.5, 322.1}, {"kidneys", 164.3, 252.1},
};

class OrganMap {
public:
    OrganMap()
    {
        image = QImage(QStringLiteral(KIT_PICTURES_ART "/frog_anatomy_mask.png")).convertToFormat(QImage::Format_Grayscale8);
        QFile list(QStringLiteral(KIT_PICTURES_ART "/frog_anatomy_mask.txt"));
        if (list.open(QIODevice::ReadOnly | QIODevice::Text)) {
            QTextStream in(&list);
            while (!in.atEnd()) {
                const QString line = in.readLine().trimmed();
                if (line.isEmpty() || line.startsWith(u'#'))
                    continue;
                const QStringList fields = line.split(u' ', Qt::SkipEmptyParts);
                if (fields.size() == 2)
                    names[fields[0].toInt()] = fields[1].toStdString();
            }
        }
    }
    bool loaded() const { return image.size() == QSize(308, 400) && !names.empty(); }
    std::string at(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= image.width() || y >= image.height())
            return "outside";
        const auto found = names.find(image.constScanLine(y)[x]);
        return found == names.end() ? "no organ" : found->second;
    }

private:
    QImage image;
    std::map<int, std::string> names;
};

double overlap(double a0, double a1, double b0, double b1) { return std::max(0.0, std::min(a1, b1) - std::max(a0, b0)); }

double areaIn(const Area& a, double l, double r, double t, double b)
{
    return overlap(a.left, a.right, l, r) * overlap(a.top, a.bottom, t, b);
}

// How much of pixel (x, y) belongs to hotspot k, the part under hotspots
// above it taken away. No point lies under more than two hotspots, so
// subtracting each overlap on its own is exact.
double ownedPart(int k, int x, int y)
{
    const Area& a = hotspots[k];
    double part = areaIn(a, x, x + 1, y, y + 1);
    for (int q = 0; q < k && part > 0; ++q) {
        const Area& above = hotspots[q];
        part -= areaIn(a, std::max(x * 1.0, above.left), std::min(x + 1.0, above.right),
                       std::max(y * 1.0, above.top), std::min(y + 1.0, above.bottom));
    }
    return part;
}

class HotspotOnPicture : public testing::TestWithParam<int> {};

// Every pixel that the hotspot owns any part of shows its organ. A pixel on
// the seam of two hotspots may show either organ.
TEST_P(HotspotOnPicture, OwnedPartLiesOnItsOrgan)
{
    const OrganMap map;
    ASSERT_TRUE(map.loaded());
    const int k = GetParam();
    const Area& a = hotspots[k];
    std::ostringstream wrong;
    int wrongCount = 0;
    for (int y = static_cast<int>(std::floor(a.top)); y < a.bottom; ++y) {
        for (int x = static_cast<int>(std::floor(a.left)); x < a.right; ++x) {
            if (ownedPart(k, x, y) <= 1e-9)
                continue;
            std::set<std::string> allowed;
            for (int q = 0; q < hotspotCount; ++q)
                if (ownedPart(q, x, y) > 1e-9)
                    allowed.insert(hotspots[q].organ);
            const std::string shown = map.at(x, y);
            if (allowed.count(shown) == 0 && ++wrongCount <= 8)
                wrong << " (" << x << ", " << y << ") shows " << shown << ";";
        }
    }
    EXPECT_EQ(wrongCount, 0) << a.organ << " hotspot:" << wrong.str();
}

INSTANTIATE_TEST_SUITE_P(Atlas, HotspotOnPicture, testing::Range(0, hotspotCount),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::to_string(info.param + 1) + "_" + hotspots[info.param].organ;
                         });

class ArrowOnPicture : public testing::TestWithParam<ArrowEnd> {};

// The arrow's end pixel shows its organ, or failing that a pixel right beside it does.
TEST_P(ArrowOnPicture, EndTouchesItsOrgan)
{
    const OrganMap map;
    ASSERT_TRUE(map.loaded());
    const ArrowEnd& end = GetParam();
    const int x = static_cast<int>(std::floor(end.x));
    const int y = static_cast<int>(std::floor(end.y));
    bool touches = map.at(x, y) == end.organ;
    for (int dy = -1; dy <= 1 && !touches; ++dy)
        for (int dx = -1; dx <= 1 && !touches; ++dx)
            touches = map.at(x + dx, y + dy) == end.organ;
    EXPECT_TRUE(touches) << "arrow end (" << end.x << ", " << end.y << ") lies on " << map.at(x, y);
}

INSTANTIATE_TEST_SUITE_P(Exercise, ArrowOnPicture, testing::ValuesIn(arrowEnds),
                         [](const testing::TestParamInfo<ArrowEnd>& info) { return std::string(info.param.organ); });

} // namespace
