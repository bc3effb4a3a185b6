// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Clicks on the atlas window and what the name line shows after each.

#include "atlas_window_fixture.h"
#include "hotspot_overlap.h"

#include "atlas/hotspot_map.h"
#include "testing/announcements.h"

#include <ostream>
#include <string>

namespace {

using atlas::HotspotMap;

struct PictureClick
{
    int x; // twips in Picture1's client area
    int y;
    const char *shown;
};

std::ostream &operator<<(std::ostream &os, const PictureClick &c)
{
    return os << "(" << c.x << ", " << c.y << ")";
}

class ClickOnThePicture
    : public AtlasWindowTest
    , public ::testing::WithParamInterface<PictureClick>
{
};

TEST_P(ClickOnThePicture, ShowsTheNameOfTheTopmostHotspotThereOrNothing)
{
    const PictureClick &c = GetParam();
    markNameLine();
    clickPicture(c.x, c.y);
    EXPECT_EQ(nameLine(), QString::fromUtf8(c.shown));
}

INSTANTIATE_TEST_SUITE_P(AtlasWindow, ClickOnThePicture,
    ::testing::Values(PictureClick{2300, 1800, "Сердце"},
        PictureClick{3400, 4000, "Селезенка"}, // the smallest hotspot
        PictureClick{2800, 2500, "Поджелудочная железа"}, // over "Печень"
        PictureClick{2895, 2500, "Печень"}, // just right of it
        PictureClick{2535, 2400, "Поджелудочная железа"}, // just right of the seam "Желчный пузырь..." owns
        PictureClick{2400, 3600, "Спинная аорта"}, // a one-pixel seam over "Почки"
        PictureClick{300, 300, ""}, PictureClick{4860, 5895, ""})); // the last pixel of the picture

class ClickOnAnOverlap
    : public AtlasWindowTest
    , public ::testing::WithParamInterface<HotspotOverlap>
{
};

// The window stacks its labels so that the upper hotspot of every overlap
// takes the click in the whole shared area, corners included.
TEST_P(ClickOnAnOverlap, ShowsTheUpperHotspot)
{
    const HotspotOverlap &o = GetParam();
    const int lastX = o.right - kit::kTwipsPerPixel;
    const int lastY = o.bottom - kit::kTwipsPerPixel;
    for (const QPoint &p :
        {QPoint(o.left, o.top), QPoint(lastX, lastY), QPoint(o.left, lastY), QPoint(lastX, o.top)}) {
        markNameLine();
        clickPicture(p.x(), p.y());
        EXPECT_EQ(nameLine(), kit::fromUtf8(o.upper->organName)) << "at (" << p.x() << ", " << p.y() << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(AtlasWindow, ClickOnAnOverlap, ::testing::ValuesIn(hotspotOverlaps()),
    [](const ::testing::TestParamInfo<HotspotOverlap> &info) { return info.param.name(); });

// Every screen pixel of the picture, through the real mouse path, against
// the map: a click point taken in the wrong coordinates, or a label that
// keeps the mouse from the picture, shows here.
TEST_F(AtlasWindowTest, EveryPixelOfThePictureShowsWhatTheMapNamesThere)
{
    const QSize area = picture1->client()->size();
    int wrong = 0;
    for (int py = 0; py < area.height(); ++py) {
        for (int px = 0; px < area.width(); ++px) {
            // Hotspot edges fall on whole pixels, so the pixel's top-left
            // twip stands for all of it.
            const QString expected = kit::fromUtf8(HotspotMap::organNameAt(kit::twips(px), kit::twips(py)));
            markNameLine();
            kit::tests::click(picture1->client(), QPoint(px, py));
            if (nameLine() != expected && ++wrong <= 10)
                ADD_FAILURE() << "pixel (" << px << ", " << py << ") shows «" << nameLine().toStdString()
                              << "», expected «" << expected.toStdString() << "»";
        }
    }
    EXPECT_EQ(wrong, 0);
}

struct PressAndRelease
{
    const char *name;
    QPoint pressedAt; // twips in Picture1's client area
    QPoint releasedAt;
    const char *shown; // "#": the name line is left as it was
};

std::ostream &operator<<(std::ostream &os, const PressAndRelease &c)
{
    return os << c.name;
}

class PressThenReleaseElsewhere
    : public AtlasWindowTest
    , public ::testing::WithParamInterface<PressAndRelease>
{
};

// A click belongs to what it was pressed on, as a press on a control keeps
// the mouse until the release: a hotspot's only while released within its
// rectangle, the bare picture's wherever on the picture.
TEST_P(PressThenReleaseElsewhere, CountsForWhatWasPressed)
{
    const PressAndRelease &c = GetParam();
    markNameLine();
    kit::tests::press(picture1->client(), kit::twipsPoint(c.pressedAt.x(), c.pressedAt.y()));
    kit::tests::release(picture1->client(), kit::twipsPoint(c.releasedAt.x(), c.releasedAt.y()));
    EXPECT_EQ(nameLine(), QString::fromUtf8(c.shown));
}

INSTANTIATE_TEST_SUITE_P(AtlasWindow, PressThenReleaseElsewhere,
    ::testing::Values(PressAndRelease{"OffTheHotspot", {2300, 1800}, {300, 300}, "#"},
        PressAndRelease{"OntoAnotherHotspot", {2300, 1800}, {3100, 2000}, "#"},
        // Pressed on "Печень" beside the pancreas, released where the
        // pancreas lies over it: still within the liver's rectangle.
        PressAndRelease{"UnderAHotspotOnTop", {2900, 2500}, {2800, 2500}, "Печень"},
        PressAndRelease{"WithinTheHotspot", {2200, 1700}, {2500, 2200}, "Сердце"},
        PressAndRelease{"FromTheBarePictureOntoAHotspot", {300, 300}, {2300, 1800}, ""}),
    [](const ::testing::TestParamInfo<PressAndRelease> &info) { return std::string(info.param.name); });

TEST_F(AtlasWindowTest, NameStaysUntilTheNextClickOnThePicture)
{
    clickPicture(2300, 1800);
    EXPECT_EQ(nameLine(), "Сердце");
    clickPicture(3100, 2000); // Label2
    EXPECT_EQ(nameLine(), "Легкие");
    clickPicture(1300, 2000); // Label3, the same name
    EXPECT_EQ(nameLine(), "Легкие");
    clickPicture(1300, 2000);
    EXPECT_EQ(nameLine(), "Легкие");
    clickPicture(300, 300);
    EXPECT_TRUE(nameLine().isEmpty());
    clickPicture(4000, 1000);
    EXPECT_TRUE(nameLine().isEmpty());
}

// A click leaves the focus where it is, so the name it puts on the line is
// announced to a screen reader, the same name again too.
TEST_F(AtlasWindowTest, AClickAnnouncesTheNameItShows)
{
    clickPicture(2300, 1800);
    EXPECT_EQ(kit::tests::lastAnnouncement(&window), "Сердце");
    clickPicture(3100, 2000); // Label2
    EXPECT_EQ(kit::tests::lastAnnouncement(&window), "Легкие");
}

struct OffThePicture
{
    const char *where;
    QPoint at; // pixels in the window's client area
};

std::ostream &operator<<(std::ostream &os, const OffThePicture &c)
{
    return os << c.where;
}

class ClickOffThePicture
    : public AtlasWindowTest
    , public ::testing::WithParamInterface<OffThePicture>
{
};

TEST_P(ClickOffThePicture, ChangesNothing)
{
    clickPicture(2300, 1800);
    kit::tests::click(window.client(), GetParam().at);
    EXPECT_EQ(nameLine(), "Сердце");
}

INSTANTIATE_TEST_SUITE_P(AtlasWindow, ClickOffThePicture,
    ::testing::Values(OffThePicture{"picture box border, top left", {48, 8}},
        OffThePicture{"picture box border, left", {49, 200}},
        OffThePicture{"picture box border, right", {376, 200}},
        OffThePicture{"picture box border, bottom", {200, 405}},
        OffThePicture{"green background, left", {10, 200}},
        OffThePicture{"green background, right", {410, 200}}, OffThePicture{"name line", {212, 420}}));

} // namespace
