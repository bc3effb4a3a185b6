#include "platform/picturepainter.h"

#include <QPainter>
#include <gtest/gtest.h>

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

} // namespace
