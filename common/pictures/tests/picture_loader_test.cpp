// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The Qt-side loader on the three embedded pictures, and the JPEG files' coding.
#include "pictures/picture_loader.h"
#include "testing/param_name.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <utility>
#include <vector>

namespace {

TEST(AnatomyPicture, DecodesToTheUprightBitmapInItsOwnColours)
{
    QString error;
    const auto picture = kit::loadPicture(kit::kFrogAnatomyPicturePath, &error);
    ASSERT_TRUE(picture) << error.toStdString();
    const QImage &image = picture->image;
    EXPECT_EQ(image.size(), QSize(308, 400));
    EXPECT_EQ(image.format(), QImage::Format_Indexed8);
    EXPECT_EQ(image.colorCount(), 256);

    // The red heart at the top of the body cavity; the green gall bladder
    // below it (bitmap rows upside down would put the blue vena cava there).
    const QColor heart = image.pixelColor(148, 126);
    EXPECT_GT(heart.red(), heart.green() + 60);
    EXPECT_GT(heart.red(), heart.blue() + 60);
    const QColor gall = image.pixelColor(152, 171);
    EXPECT_GT(gall.green(), gall.red() + 40);
    EXPECT_GT(gall.green(), gall.blue() + 40);
}

TEST(AnatomyPicture, PlacesTheBitmapAllButTheLastWindowUnit)
{
    const auto picture = kit::loadPicture(kit::kFrogAnatomyPicturePath);
    ASSERT_TRUE(picture);
    EXPECT_DOUBLE_EQ(picture->placement.x(), 0.0);
    EXPECT_DOUBLE_EQ(picture->placement.y(), 0.0);
    EXPECT_DOUBLE_EQ(picture->placement.width(), 1565.0 / 1566.0);
    EXPECT_DOUBLE_EQ(picture->placement.height(), 2032.0 / 2033.0);

    // Mapping the window onto 1566 x 2033 units leaves the last unit free.
    const QRectF drawn = kit::imageRectIn(*picture, QRectF(10, 20, 1566, 2033));
    EXPECT_DOUBLE_EQ(drawn.left(), 10.0);
    EXPECT_DOUBLE_EQ(drawn.top(), 20.0);
    EXPECT_DOUBLE_EQ(drawn.width(), 1565.0);
    EXPECT_DOUBLE_EQ(drawn.height(), 2032.0);
}

TEST(LoadPicture, SaysWhatIsWrong)
{
    QString error;
    EXPECT_FALSE(kit::loadPicture(QStringLiteral(":/pictures/no_such_picture.jpg"), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("no_such_picture.jpg"))) << error.toStdString();

    QFile file(kit::kFrogAnatomyPicturePath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    error.clear();
    EXPECT_FALSE(kit::decodeMetafile(file.read(5000), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("cut off"))) << error.toStdString();
}

// What a JPEG file's markers say about its coding.
struct JpegCoding
{
    bool jfif = false;
    int frame = 0; // SOFn marker
    std::vector<std::pair<int, int>> sampling; // per component, horizontal x vertical
    int scans = 0;
    bool ended = false; // reached EOI
};

JpegCoding readCoding(const QByteArray &file)
{
    JpegCoding coding;
    const auto *d = reinterpret_cast<const unsigned char *>(file.constData());
    const std::size_t size = static_cast<std::size_t>(file.size());
    if (size < 4 || d[0] != 0xFF || d[1] != 0xD8)
        return coding;
    std::size_t i = 2;
    while (i + 2 <= size && d[i] == 0xFF) {
        const int marker = d[i + 1];
        if (marker == 0xFF) { // fill byte
            ++i;
            continue;
        }
        if (marker == 0xD9) {
            coding.ended = true;
            break;
        }
        if (i + 4 > size)
            break;
        const std::size_t length = (std::size_t{d[i + 2]} << 8) | d[i + 3];
        const unsigned char *segment = d + i + 4;
        if (length < 2 || i + 2 + length > size)
            break;
        if (marker == 0xE0 && length >= 7 && std::memcmp(segment, "JFIF\0", 5) == 0)
            coding.jfif = true;
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame && length >= 8) {
            coding.frame = marker;
            const int components = segment[5];
            for (int c = 0; c < components && 6 + 3 * std::size_t(c) + 2 < length; ++c) {
                const int factors = segment[6 + 3 * c + 1];
                coding.sampling.emplace_back(factors >> 4, factors & 0x0F);
            }
        }
        i += 2 + length;
        if (marker == 0xDA) { // entropy-coded data runs to the next marker that is not a restart
            ++coding.scans;
            while (
                i + 1 < size && !(d[i] == 0xFF && d[i + 1] != 0x00 && (d[i + 1] < 0xD0 || d[i + 1] > 0xD7)))
                ++i;
        }
    }
    return coding;
}

struct JpegPicture
{
    const char *name;
    QString path;
    QSize size;
    int frame;
    std::vector<std::pair<int, int>> sampling;
    int scans;
};

class Jpeg : public testing::TestWithParam<JpegPicture>
{
};

TEST_P(Jpeg, DecodesAtItsSize)
{
    QString error;
    const auto picture = kit::loadPicture(GetParam().path, &error);
    ASSERT_TRUE(picture) << error.toStdString();
    EXPECT_EQ(picture->image.size(), GetParam().size);
    EXPECT_EQ(picture->placement, QRectF(0, 0, 1, 1));
}

TEST_P(Jpeg, IsCodedAsTheProgramsExpect)
{
    QFile file(GetParam().path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const JpegCoding coding = readCoding(file.readAll());
    EXPECT_TRUE(coding.jfif);
    EXPECT_TRUE(coding.ended);
    EXPECT_EQ(coding.frame, GetParam().frame);
    EXPECT_EQ(coding.sampling, GetParam().sampling);
    EXPECT_EQ(coding.scans, GetParam().scans);
}

constexpr int kBaseline = 0xC0; // SOF0
constexpr int kProgressive = 0xC2; // SOF2

INSTANTIATE_TEST_SUITE_P(Pictures, Jpeg,
    testing::Values(
        // YCbCr 4:2:0 in libjpeg's standard progression of ten scans.
        JpegPicture{"FrogPhoto", kit::kFrogPhotoPath, {250, 184}, kProgressive, {{2, 2}, {1, 1}, {1, 1}}, 10},
        // Full-resolution colour in one sequential scan.
        JpegPicture{
            "CreditsPicture", kit::kCreditsPicturePath, {223, 230}, kBaseline, {{1, 1}, {1, 1}, {1, 1}}, 1}),
    kit::tests::ParamName());

// The renders a dense screen draws a picture from: each at its size, and
// each the same drawing as the bitmap, so that a render left behind from an
// earlier drawing (the SVG edited, the renders not made again) shows.
struct Render
{
    const char *name;
    QString bitmapPath;
    QString renderPath;
    QSize size;
};

void PrintTo(const Render &render, std::ostream *os)
{
    *os << render.name;
}

class PictureRender : public testing::TestWithParam<Render>
{
};

// The mean difference of two images of one size, in levels of 255 per
// channel.
double meanDifference(const QImage &a, const QImage &b)
{
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    double total = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int column = 0; column < x.width(); ++column) {
            const QRgb p = x.pixel(column, row);
            const QRgb q = y.pixel(column, row);
            total +=
                std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    return total / (3.0 * x.width() * x.height());
}

TEST_P(PictureRender, IsTheBitmapsDrawingAtMorePixels)
{
    QString error;
    const auto bitmap = kit::loadPicture(GetParam().bitmapPath, &error);
    ASSERT_TRUE(bitmap) << error.toStdString();
    const auto render = kit::loadPicture(GetParam().renderPath, &error);
    ASSERT_TRUE(render) << error.toStdString();
    EXPECT_EQ(render->image.size(), GetParam().size);

    // Reduced to the bitmap's pixels, a render of the same drawing differs
    // from it by 2 to 3 levels (palette, JPEG); one of the drawing before
    // the anatomy picture was redrawn by 10, the photo mirrored by 30.
    const QImage reduced =
        render->image.scaled(bitmap->image.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    EXPECT_LT(meanDifference(reduced, bitmap->image), 5.0);
}

INSTANTIATE_TEST_SUITE_P(Pictures, PictureRender,
    testing::Values(
        Render{"Anatomy2x", kit::kFrogAnatomyPicturePath, kit::kFrogAnatomyPictureRenderPaths[0], {960, 914}},
        Render{
            "Anatomy3x", kit::kFrogAnatomyPicturePath, kit::kFrogAnatomyPictureRenderPaths[1], {1440, 1371}},
        Render{"Photo2x", kit::kFrogPhotoPath, kit::kFrogPhotoRenderPaths[0], {1010, 818}},
        Render{"Photo3x", kit::kFrogPhotoPath, kit::kFrogPhotoRenderPaths[1], {1515, 1227}},
        Render{"Credits2x", kit::kCreditsPicturePath, kit::kCreditsPictureRenderPaths[0], {290, 306}},
        Render{"Credits3x", kit::kCreditsPicturePath, kit::kCreditsPictureRenderPaths[1], {435, 459}}),
    kit::tests::ParamName());

TEST(DeferredImage, KnowsItsSizeAndDecodesWhenAsked)
{
    const kit::DeferredImage render(kit::kFrogAnatomyPictureRenderPaths[1]);
    EXPECT_EQ(render.size(), QSize(1440, 1371));
    const kit::DeferredImage copy = render;
    EXPECT_EQ(copy.image().size(), QSize(1440, 1371));
    // The copy decoded it for both.
    EXPECT_EQ(render.image().cacheKey(), copy.image().cacheKey());
}

TEST(DeferredImage, OfAMissingFileIsEmpty)
{
    const kit::DeferredImage render(QStringLiteral(":/pictures/no_such_render.png"));
    EXPECT_TRUE(render.size().isEmpty());
    EXPECT_TRUE(render.image().isNull());
    const kit::DeferredImage ahead(QStringLiteral(":/pictures/no_such_render.png"));
    ahead.decodeAhead();
    EXPECT_TRUE(ahead.image().isNull());
}

// Decoded ahead on its own thread, asked for by a copy before or after that
// thread is done, it is the image a plain decode gives, decoded once.
TEST(DeferredImage, DecodedAheadIsTheSameImage)
{
    const QImage direct(kit::kFrogPhotoRenderPaths[0]);
    const kit::DeferredImage render(kit::kFrogPhotoRenderPaths[0]);
    render.decodeAhead();
    render.decodeAhead();
    const kit::DeferredImage copy = render;
    EXPECT_EQ(copy.image(), direct);
    EXPECT_EQ(render.image().cacheKey(), copy.image().cacheKey());
}

} // namespace
