// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/picturepainter.h"
#include "testing/param_name.h"

#include <QPainter>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A 2 x 2 picture with a distinct colour in each pixel.
kit::Picture checker()
{
    QImage image(2, 2, QImage::Format_RGB32);
    image.setPixel(0, 0, qRgb(255, 0, 0));
    image.setPixel(1, 0, qRgb(0, 255, 0));
    image.setPixel(0, 1, qRgb(0, 0, 255));
    image.setPixel(1, 1, qRgb(255, 255, 0));
    return {image, {0, 0, 1, 1}, {}};
}

QImage canvas(int width, int height, qreal ratio = 1.0)
{
    QImage image(int(width * ratio), int(height * ratio), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    return image;
}

TEST(DrawStretched, ScalesEachAxisOnItsOwn)
{
    QImage target = canvas(10, 4);
    QPainter painter(&target);
    kit::drawStretched(painter, checker(), QRectF(0, 0, 10, 4));
    painter.end();
    // Column 0 covers x 0..5, column 1 x 5..10; row 0 covers y 0..2.
    EXPECT_EQ(target.pixel(4, 1), qRgb(255, 0, 0));
    EXPECT_EQ(target.pixel(5, 1), qRgb(0, 255, 0));
    EXPECT_EQ(target.pixel(9, 2), qRgb(255, 255, 0));
    EXPECT_EQ(target.pixel(0, 3), qRgb(0, 0, 255));
}

TEST(DrawStretched, APicturePlacedAHairInsideReachesEveryEdge)
{
    kit::Picture picture = checker();
    picture.placement = QRectF(0, 0, 1565.0 / 1566.0, 2032.0 / 2033.0);
    QImage target = canvas(325, 394);
    QPainter painter(&target);
    kit::drawStretched(painter, picture, QRectF(0, 0, 325, 394));
    painter.end();
    EXPECT_EQ(target.pixel(324, 0), qRgb(0, 255, 0));
    EXPECT_EQ(target.pixel(0, 393), qRgb(0, 0, 255));
    EXPECT_EQ(target.pixel(324, 393), qRgb(255, 255, 0));
}

TEST(DrawStretched, UsesEveryDevicePixelOnAHighDensityScreen)
{
    QImage fine(4, 4, QImage::Format_RGB32);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            fine.setPixel(x, y, (x + y) % 2 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    QImage target = canvas(2, 2, 2.0);
    QPainter painter(&target);
    kit::drawStretched(painter, {fine, {0, 0, 1, 1}, {}}, QRectF(0, 0, 2, 2));
    painter.end();
    // Four device pixels a side: the checkerboard survives instead of being
    // averaged into two logical pixels.
    EXPECT_EQ(target.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(target.pixel(1, 0), qRgb(0, 0, 0));
    EXPECT_EQ(target.pixel(3, 2), qRgb(0, 0, 0));
}

// A row of bitmap pixels of the given grey levels.
kit::Picture greys(const std::vector<int> &levels)
{
    QImage image(static_cast<int>(levels.size()), 1, QImage::Format_RGB32);
    int x = 0;
    for (int level : levels)
        image.setPixel(x++, 0, qRgb(level, level, level));
    return {image, {0, 0, 1, 1}, {}};
}

struct Resampling
{
    const char *name;
    std::vector<int> bitmap;
    int width; // of the target, in pixels
    std::vector<int> expected; // grey level of each target pixel
};

class DrawStretchedResampling : public testing::TestWithParam<Resampling>
{
};

// Each screen pixel is the average of the bitmap pixels under it, weighted
// by how much of it each one covers.
TEST_P(DrawStretchedResampling, AveragesTheBitmapPixelsUnderEachScreenPixel)
{
    const Resampling &c = GetParam();
    QImage target = canvas(c.width, 1);
    QPainter painter(&target);
    kit::drawStretched(painter, greys(c.bitmap), QRectF(0, 0, c.width, 1));
    painter.end();
    std::vector<int> shown;
    for (int x = 0; x < c.width; ++x)
        shown.push_back(qRed(target.pixel(x, 0)));
    EXPECT_EQ(shown, c.expected);
}

INSTANTIATE_TEST_SUITE_P(DrawStretched, DrawStretchedResampling,
    testing::Values(Resampling{"Widened", {0, 255}, 3, {0, 128, 255}},
        Resampling{"WidenedOddly", {0, 255}, 5, {0, 0, 128, 255, 255}},
        Resampling{"Narrowed", {0, 255, 255, 0}, 2, {128, 128}},
        Resampling{"NarrowedByAThird", {0, 90, 180}, 2, {30, 150}}),
    kit::tests::ParamName());

// At 125 % a rectangle that starts half way into a screen pixel still paints
// it, with the colour of the picture's edge: no background shows beside it.
TEST(DrawStretched, PaintsEveryScreenPixelTheRectangleTouches)
{
    QImage target = canvas(8, 8, 1.25);
    target.fill(Qt::green);
    QPainter painter(&target);
    painter.translate(0.4, 0.4);
    kit::drawStretched(painter, checker(), QRectF(0, 0, 4, 4));
    painter.end();
    // The rectangle covers screen pixels 0.5 to 5.5 on each axis.
    EXPECT_EQ(target.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(target.pixel(5, 0), qRgb(0, 255, 0));
    EXPECT_EQ(target.pixel(0, 5), qRgb(0, 0, 255));
    EXPECT_EQ(target.pixel(5, 5), qRgb(255, 255, 0));
    EXPECT_EQ(target.pixel(6, 6), QColor(Qt::green).rgb());
}

// Asked to cover more than its rectangle, the picture extends its edge
// colours over the rest and stays where the rectangle puts it.
TEST(DrawStretched, ExtendsItsEdgesOverTheCover)
{
    QImage target = canvas(6, 6);
    QPainter painter(&target);
    kit::drawStretched(painter, checker(), QRectF(1, 1, 4, 4), QRectF(0, 0, 6, 6));
    painter.end();
    EXPECT_EQ(target.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(target.pixel(2, 2), qRgb(255, 0, 0));
    EXPECT_EQ(target.pixel(3, 2), qRgb(0, 255, 0));
    EXPECT_EQ(target.pixel(5, 0), qRgb(0, 255, 0));
    EXPECT_EQ(target.pixel(5, 5), qRgb(255, 255, 0));
}

// A picture box draws the picture over its border, then its client area
// draws the same picture inside: the inner drawing must match, pixel for
// pixel, the same rectangle resampled on its own elsewhere on the device.
TEST(DrawStretched, TheInsideOfACoveredRectangleMatchesItDrawnAlone)
{
    QImage fine(7, 5, QImage::Format_RGB32);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            fine.setPixel(x, y, qRgb(x * 36, y * 60, (x * 7 + y * 13) % 256));
    const kit::Picture picture{fine, {0, 0, 1, 1}, {}};
    const QRectF inside(2, 2, 21, 13);

    QImage boxed = canvas(25, 17);
    QPainter painter(&boxed);
    kit::drawStretched(painter, picture, inside, QRectF(0, 0, 25, 17));
    kit::drawStretched(painter, picture, inside);
    painter.end();

    QImage alone = canvas(30, 20);
    painter.begin(&alone);
    painter.translate(5, 3);
    kit::drawStretched(painter, picture, inside);
    painter.end();

    int differing = 0;
    for (int y = 2; y < 15; ++y)
        for (int x = 2; x < 23; ++x)
            differing += boxed.pixel(x, y) != alone.pixel(x + 5, y + 3);
    EXPECT_EQ(differing, 0);
}

TEST(DrawUnscaled, PutsOneBitmapPixelOnOneScreenPixel)
{
    QImage target = canvas(5, 5);
    QPainter painter(&target);
    kit::drawUnscaled(painter, checker(), QPointF(0, 0));
    painter.end();
    EXPECT_EQ(target.pixel(1, 1), qRgb(255, 255, 0));
    EXPECT_EQ(target.pixel(2, 0), qRgb(255, 255, 255));
    EXPECT_EQ(target.pixel(0, 2), qRgb(255, 255, 255));
}

// A 10 x 10 bitmap, red, with renders of 20 x 20 (green) and 30 x 30 (blue):
// the colour drawn tells which image the device pixels came from.
kit::Picture withRenders()
{
    const auto solid = [](int size, QRgb colour) {
        QImage image(size, size, QImage::Format_RGB32);
        image.fill(colour);
        return image;
    };
    kit::Picture picture{solid(10, qRgb(255, 0, 0)), {0, 0, 1, 1}, {}};
    picture.renders = {solid(20, qRgb(0, 255, 0)), solid(30, qRgb(0, 0, 255))};
    return picture;
}

struct SourceCase
{
    const char *name;
    QSizeF logical;
    qreal ratio;
    QRgb drawnFrom;
};

class DrawStretchedSource : public testing::TestWithParam<SourceCase>
{
};

TEST_P(DrawStretchedSource, PicksTheSmallestImageThatIsNotEnlarged)
{
    const SourceCase &c = GetParam();
    QImage target = canvas(20, 20, c.ratio);
    QPainter painter(&target);
    kit::drawStretched(painter, withRenders(), QRectF(QPointF(0, 0), c.logical));
    painter.end();
    EXPECT_EQ(target.pixel(0, 0), c.drawnFrom);
    const QPoint last(int(c.logical.width() * c.ratio) - 1, int(c.logical.height() * c.ratio) - 1);
    EXPECT_EQ(target.pixel(last), c.drawnFrom);
}

INSTANTIATE_TEST_SUITE_P(DrawStretched, DrawStretchedSource,
    testing::Values(SourceCase{"OwnSize", {10, 10}, 1.0, qRgb(255, 0, 0)},
        // The atlas at 100 %: a bitmap stretched by a twentieth keeps its own pixels.
        SourceCase{"SlightlyWider", {10.5, 9.8}, 1.0, qRgb(255, 0, 0)},
        SourceCase{"Reduced", {6, 6}, 1.0, qRgb(255, 0, 0)},
        // The exercise at 100 %: stretched by half across.
        SourceCase{"StretchedAcross", {15, 11}, 1.0, qRgb(0, 255, 0)},
        SourceCase{"Scale125", {10, 10}, 1.25, qRgb(0, 255, 0)},
        SourceCase{"Scale200", {10, 10}, 2.0, qRgb(0, 255, 0)},
        SourceCase{"Scale250", {10, 10}, 2.5, qRgb(0, 0, 255)},
        SourceCase{"Scale300", {10, 10}, 3.0, qRgb(0, 0, 255)},
        // Beyond the largest render: that one, enlarged.
        SourceCase{"Scale400", {10, 10}, 4.0, qRgb(0, 0, 255)},
        // One axis beyond the 2x render is enough to need the 3x one.
        SourceCase{"TallerThanTwice", {8, 11}, 2.0, qRgb(0, 0, 255)}),
    kit::tests::ParamName());

TEST(DrawStretched, ARenderThatCannotBeReadLeavesTheBitmap)
{
    kit::Picture picture = withRenders();
    picture.renders = {kit::DeferredImage(QStringLiteral(":/no_such_render.png"))};
    QImage target = canvas(10, 10, 3.0);
    QPainter painter(&target);
    kit::drawStretched(painter, picture, QRectF(0, 0, 10, 10));
    painter.end();
    EXPECT_EQ(target.pixel(29, 29), qRgb(255, 0, 0));
}

TEST(DrawStretched, APictureWithoutRendersIsEnlargedFromItsBitmap)
{
    kit::Picture picture = withRenders();
    picture.renders.clear();
    QImage target = canvas(10, 10, 3.0);
    QPainter painter(&target);
    kit::drawStretched(painter, picture, QRectF(0, 0, 10, 10));
    painter.end();
    EXPECT_EQ(target.pixel(29, 29), qRgb(255, 0, 0));
}

// A render reduced onto the device is resampled by area, not picked pixel by
// pixel: a 2x render of alternating black and white columns drawn at 150 %
// gives greys, and the bitmap is not used at all.
TEST(DrawStretched, AReducedRenderIsAveragedByArea)
{
    QImage stripes(20, 20, QImage::Format_RGB32);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            stripes.setPixel(x, y, x % 2 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    kit::Picture picture = withRenders();
    picture.renders = {stripes};
    QImage target = canvas(10, 10, 1.5);
    QPainter painter(&target);
    kit::drawStretched(painter, picture, QRectF(0, 0, 10, 10));
    painter.end();
    // Device pixel 1 covers render columns 4/3 to 8/3, a black and a white
    // part of equal width.
    const QRgb middle = target.pixel(1, 5);
    EXPECT_EQ(qRed(middle), qGreen(middle));
    EXPECT_NEAR(qRed(middle), 128, 2);
}

// A render drawn at the scale it was made for is halved exactly: each
// device pixel is the mean of the two by two under it, to the nearest level,
// halves up, channel by channel, the same as the area average gives.
struct HalvingCase
{
    const char *name;
    QRgb pixels[4];
    QRgb mean;
};

class DrawStretchedHalving : public testing::TestWithParam<HalvingCase>
{
};

TEST_P(DrawStretchedHalving, TakesTheMeanOfEachTwoByTwo)
{
    const HalvingCase &c = GetParam();
    // The two by two block at the lower right, on a render of 4 x 4.
    QImage render(4, 4, QImage::Format_RGB32);
    render.fill(qRgb(9, 9, 9));
    render.setPixel(2, 2, c.pixels[0]);
    render.setPixel(3, 2, c.pixels[1]);
    render.setPixel(2, 3, c.pixels[2]);
    render.setPixel(3, 3, c.pixels[3]);
    kit::Picture picture{QImage(1, 1, QImage::Format_RGB32), {0, 0, 1, 1}, {}};
    picture.renders = {render};
    QImage target = canvas(2, 2);
    QPainter painter(&target);
    kit::drawStretched(painter, picture, QRectF(0, 0, 2, 2));
    painter.end();
    EXPECT_EQ(target.pixel(1, 1), c.mean);
    EXPECT_EQ(target.pixel(0, 0), qRgb(9, 9, 9));
}

INSTANTIATE_TEST_SUITE_P(DrawStretched, DrawStretchedHalving,
    testing::Values(
        HalvingCase{"Even", {qRgb(0, 0, 0), qRgb(4, 8, 12), qRgb(0, 0, 0), qRgb(4, 8, 12)}, qRgb(2, 4, 6)},
        // 1 + 1 + 0 + 0 is half a level above 0: up.
        HalvingCase{"HalfUp", {qRgb(1, 0, 0), qRgb(1, 0, 0), qRgb(0, 0, 0), qRgb(0, 0, 0)}, qRgb(1, 0, 0)},
        // A quarter above: down; three quarters: up.
        HalvingCase{"Quarters", {qRgb(1, 3, 0), qRgb(0, 0, 0), qRgb(0, 0, 0), qRgb(0, 0, 0)}, qRgb(0, 1, 0)},
        HalvingCase{"White",
            {qRgb(255, 255, 255), qRgb(255, 255, 255), qRgb(255, 255, 255), qRgb(254, 255, 0)},
            qRgb(255, 255, 191)},
        // Channels do not spill into one another.
        HalvingCase{"Apart", {qRgb(255, 0, 255), qRgb(255, 0, 255), qRgb(255, 0, 255), qRgb(255, 1, 255)},
            qRgb(255, 0, 255)}),
    kit::tests::ParamName());

TEST(DrawUnscaled, DrawsFromTheRendersOnADenserScreen)
{
    QImage target = canvas(12, 12, 2.0);
    QPainter painter(&target);
    kit::drawUnscaled(painter, withRenders(), QPointF(1, 1));
    painter.end();
    EXPECT_EQ(target.pixel(2, 2), qRgb(0, 255, 0));
    EXPECT_EQ(target.pixel(21, 21), qRgb(0, 255, 0));
    EXPECT_EQ(target.pixel(22, 22), qRgb(255, 255, 255));
    EXPECT_EQ(target.pixel(1, 1), qRgb(255, 255, 255));
}

} // namespace
