// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

// What the atlas window draws: the picture over the whole client area of the
// picture box with the hotspots unseen, and the name line's text.

#include "atlas_window_fixture.h"

#include "platform/resourcepictures.h"

#include <QPainter>
#include <algorithm>
#include <ostream>
#include <vector>

namespace {

const QColor kGreen(0, 192, 0);

TEST_F(AtlasWindowTest, ThePictureFillsTheClientAreaAndTheHotspotsCannotBeSeen)
{
    const kit::Picture anatomy = kit::frogAnatomyPicture();
    ASSERT_FALSE(anatomy.image.isNull()) << "the anatomy picture is not in the program";

    QWidget *area = picture1->client();
    // Grabbing the client area draws its child labels too, so anything a hotspot paints ends up in
    // this image. Both images are brought to the same format for the comparison.
    const QImage shown = area->grab().toImage().convertToFormat(QImage::Format_RGB32);

    QImage alone(area->size(), QImage::Format_RGB32);
    // Magenta marks what drawStretched leaves unpainted, so a gap in the expected image would not
    // pass for part of the picture.
    alone.fill(Qt::magenta);
    {
        // The block ends the painter before the image is read.
        QPainter painter(&alone);
        kit::drawStretched(painter, anatomy, QRectF(QPointF(0, 0), area->size()));
    }
    EXPECT_TRUE(shown == alone) << "the labels over the picture paint something";

    // The expected image above comes from drawStretched itself, so the corners are also compared
    // with the bitmap: each corner of the area must show the matching corner pixel of the bitmap.
    const QImage &bitmap = anatomy.image;
    const int right = area->width() - 1;
    const int bottom = area->height() - 1;
    const auto colour = [](const QImage &image, int x, int y) { return QColor(image.pixel(x, y)); };
    EXPECT_EQ(colour(shown, 0, 0), colour(bitmap, 0, 0));
    EXPECT_EQ(colour(shown, right, 0), colour(bitmap, bitmap.width() - 1, 0));
    EXPECT_EQ(colour(shown, 0, bottom), colour(bitmap, 0, bitmap.height() - 1));
    EXPECT_EQ(colour(shown, right, bottom), colour(bitmap, bitmap.width() - 1, bitmap.height() - 1));
}

struct NameOnTheLine
{
    int x; // a point of the organ, twips in Picture1's client area
    int y;
    // Counted as ink bands, that is, as lines after word wrap.
    int lines;
};

std::ostream &operator<<(std::ostream &os, const NameOnTheLine &c)
{
    return os << "(" << c.x << ", " << c.y << ")";
}

// Rows of a picture of the name line that hold ink, as [first, last] bands.
struct Band
{
    int top;
    int bottom;
};

// Any pixel that is not exactly the background green counts as ink, smoothed glyph edges included.
// Ink in rows 3, 4, 5 and 9 gives the bands [3, 5] and [9, 9]. An empty row inside a line of text
// would split it in two, so a band equals a line only while its glyphs together cover every row.
std::vector<Band> inkBands(const QImage &image)
{
    std::vector<Band> bands;
    bool inBand = false;
    for (int y = 0; y < image.height(); ++y) {
        bool ink = false;
        for (int x = 0; x < image.width() && !ink; ++x)
            ink = QColor(image.pixel(x, y)) != kGreen;
        if (ink && !inBand)
            bands.push_back({y, y});
        // A band is always open here, since the first row with ink has just added one, so back()
        // is valid.
        if (ink)
            bands.back().bottom = y;
        inBand = ink;
    }
    return bands;
}

class NameLineText
    : public AtlasWindowTest
    , public ::testing::WithParamInterface<NameOnTheLine>
{
};

TEST_P(NameLineText, StartsAtTheTopAndEveryLineIsCentred)
{
    const NameOnTheLine &c = GetParam();
    clickPicture(c.x, c.y);
    const QImage line = label13->grab().toImage().convertToFormat(QImage::Format_RGB32);

    const std::vector<Band> bands = inkBands(line);
    // Has to stop the test on a mismatch: with no ink at all, front() below would be called on an
    // empty vector.
    ASSERT_EQ(int(bands.size()), c.lines) << nameLine().toStdString();
    EXPECT_LE(bands.front().top, 6);
    for (const Band &band : bands) {
        // Starting values outside the image on opposite sides, so the first ink pixel replaces
        // both.
        int left = line.width();
        int right = -1;
        for (int y = band.top; y <= band.bottom; ++y) {
            for (int x = 0; x < line.width(); ++x) {
                if (QColor(line.pixel(x, y)) != kGreen) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
        }
        const int marginLeft = left;
        // With a width of 345 and ink from column 100 to 243, the margins are 100 and 345 - 1 -
        // 243 = 101, within the tolerance of 3.
        const int marginRight = line.width() - 1 - right;
        EXPECT_NEAR(marginLeft, marginRight, 3) << "rows " << band.top << "-" << band.bottom;
    }
}

// Each point lies in just one hotspot, so the stacking order plays no part in which name is drawn.
INSTANTIATE_TEST_SUITE_P(AtlasWindow, NameLineText,
    ::testing::Values(NameOnTheLine{2300, 1800, 1}, // "Сердце"
        NameOnTheLine{2300, 2450, 2})); // "Желчный пузырь на средней лопасти печени"

} // namespace
