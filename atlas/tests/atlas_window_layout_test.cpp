// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The atlas window as it opens: its size and colour, the picture box, the
// name line, the hotspot labels over the picture and where the focus is.

#include "atlas_window_fixture.h"

#include "atlas/hotspot_map.h"
#include "platform/spoken.h"

#include <QApplication>

namespace {

using atlas::HotspotMap;

// Each test gets a fresh window from the shared fixture, which finds the picture box and the name
// line and shows the window before the test body runs. Fixed geometry is expected in pixels of 15
// twips, so a change to the constructor's twips needs a matching change here: the width 6345
// becomes 423. The expected rectangles and stacking of the hotspot labels are read from HotspotMap
// instead, so they follow the table.
const QColor kGreen(0, 192, 0);

TEST_F(AtlasWindowTest, OpensGreenWithItsCaptionAndClientSize)
{
    EXPECT_EQ(window.objectName(), "Form1");
    EXPECT_EQ(window.windowTitle(), "Внутреннее строение лягушки");
    EXPECT_EQ(window.client()->size(), QSize(423, 455));
    EXPECT_EQ(window.size(), QSize(423, 455)) << "no menu bar";
    EXPECT_EQ(window.palette().color(QPalette::Window), kGreen);
    // The palette only states the colour; this pixel, left of the picture box that starts at x =
    // 48, shows that it is painted.
    EXPECT_EQ(QColor(window.grab().toImage().pixel(10, 200)), kGreen);
}

TEST_F(AtlasWindowTest, PictureBoxHasATwoPixelBorderAroundItsClientArea)
{
    EXPECT_EQ(picture1->geometry(), QRect(48, 8, 329, 398));
    // Relative to the box: 329 - 4 = 325 and 398 - 4 = 394 pixels, the 4875 by 5910 twips that
    // hotspot coordinates are measured in.
    EXPECT_EQ(picture1->client()->geometry(), QRect(2, 2, 325, 394));
}

TEST_F(AtlasWindowTest, NameLineIsEmptyGreenCentredAndInTheLargerFont)
{
    EXPECT_EQ(label13->geometry(), QRect(40, 408, 345, 49));
    EXPECT_TRUE(nameLine().isEmpty());
    EXPECT_TRUE(label13->autoFillBackground());
    EXPECT_EQ(label13->palette().color(QPalette::Window), kGreen);
    EXPECT_EQ(label13->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(label13->alignment(), Qt::AlignHCenter | Qt::AlignTop);
    EXPECT_TRUE(label13->wordWrap());

    const QFont font = label13->font();
    // 13.5 points at 96 pixels to the inch: 13.5 * 96 / 72 = 18.
    EXPECT_EQ(font.pixelSize(), 18);
    EXPECT_FALSE(font.bold());
    EXPECT_FALSE(font.italic());
    EXPECT_FALSE(font.underline());
    EXPECT_FALSE(font.strikeOut());
    EXPECT_EQ(label13->palette().color(QPalette::Active, QPalette::WindowText),
        QApplication::palette().color(QPalette::Active, QPalette::WindowText));
}

class HotspotLabel
    : public AtlasWindowTest
    , public ::testing::WithParamInterface<int>
{
};

TEST_P(HotspotLabel, IsAnInvisibleLabelOnItsRectangleOfThePicture)
{
    const atlas::Hotspot &hotspot = HotspotMap::hotspots().at(std::size_t(GetParam()));
    const QString name = kit::fromUtf8(hotspot.controlName);
    auto *label = picture1->client()->findChild<kit::Label *>(name, Qt::FindDirectChildrenOnly);
    // Ends the test here when the label is not found, before the pointer is used below.
    ASSERT_NE(label, nullptr) << name.toStdString();

    EXPECT_EQ(label->geometry(), kit::twipsRect(hotspot.left, hotspot.top, hotspot.width, hotspot.height));
    EXPECT_FALSE(label->autoFillBackground());
    EXPECT_TRUE(label->text().isEmpty());
    EXPECT_EQ(label->frameShape(), QFrame::NoFrame);
    EXPECT_TRUE(label->isEnabled());
    EXPECT_TRUE(label->isVisible());
    EXPECT_FALSE(label->testAttribute(Qt::WA_SetCursor));
    // The table's spelling goes through kit::spoken first, because the accessible name may differ
    // from it: "Легкие" is heard as "Лёгкие".
    EXPECT_TRUE(label->accessibleName().startsWith(
        kit::spoken(kit::fromUtf8(hotspot.organName)) + QStringLiteral(", ")))
        << "a screen reader names the organ, then where it lies: " << label->accessibleName().toStdString();
}

// The organs named more than once (two lungs, two liver lobes, three parts
// of the intestine) are told apart by where they lie.
TEST_F(AtlasWindowTest, EveryHotspotHasANameOfItsOwn)
{
    QStringList names;
    for (const atlas::Hotspot &hotspot : HotspotMap::hotspots())
        names << picture1->client()
                     ->findChild<kit::Label *>(kit::fromUtf8(hotspot.controlName), Qt::FindDirectChildrenOnly)
                     ->accessibleName();
    // removeDuplicates returns how many entries it dropped, so 0 means that all the names differ.
    EXPECT_EQ(names.removeDuplicates(), 0) << names.join(QStringLiteral(" | ")).toStdString();
    // Label3 has its centre at (1200 + 247.5) / 4875, about 0.30 of the way across; Label2 has its
    // own at about 0.68, hence the two sides.
    EXPECT_TRUE(names.contains(QStringLiteral("Лёгкие, вверху, у левого края")));
    EXPECT_TRUE(names.contains(QStringLiteral("Лёгкие, вверху, у правого края")));
}

// Range leaves out its end, so the indices run from 0 to 19; index 0 gives the test name Label23.
INSTANTIATE_TEST_SUITE_P(AtlasWindow, HotspotLabel, ::testing::Range(0, int(HotspotMap::kSize)),
    [](const ::testing::TestParamInfo<int> &info) {
        return std::string(HotspotMap::hotspots().at(std::size_t(info.param)).controlName);
    });

TEST_F(AtlasWindowTest, HotspotLabelsAreStackedInTheMapsOrderFirstOnTop)
{
    // A container keeps its children bottom to top.
    QStringList topmostFirst;
    // Takes in every child, not just labels, so anything else placed in the picture's client area
    // would fail the comparison too.
    const QObjectList &children = picture1->client()->children();
    for (auto it = children.crbegin(); it != children.crend(); ++it)
        topmostFirst << (*it)->objectName();

    QStringList expected;
    for (const atlas::Hotspot &hotspot : HotspotMap::hotspots())
        expected << kit::fromUtf8(hotspot.controlName);
    EXPECT_EQ(topmostFirst, expected);
}

// The hotspots take the focus from the keyboard only, so a click still
// leaves it with the picture box.
TEST_F(AtlasWindowTest, ThePictureBoxHasTheFocusAtTheStartAndOnlyTheHotspotsTakeItFromTab)
{
    EXPECT_EQ(window.focusWidget(), picture1);
    for (QWidget *control : window.findChildren<QWidget *>()) {
        if (control == picture1)
            continue;
        // A hotspot label is recognised by its parent, the picture's client area; TabFocus lets
        // Tab reach it but not a click.
        const bool hotspot = control->parent() == picture1->client();
        EXPECT_EQ(control->focusPolicy(), hotspot ? Qt::TabFocus : Qt::NoFocus)
            << control->objectName().toStdString();
    }
}

TEST_F(AtlasWindowTest, ResizingMovesNothingAndUncoversGreen)
{
    const QRect picture = picture1->geometry();
    const QRect nameLine = label13->geometry();
    // One size larger and one smaller than the opening 423 by 455, both compared with the geometry
    // taken before any resizing.
    for (QSize size : {QSize(700, 650), QSize(200, 150)}) {
        window.resize(size);
        EXPECT_EQ(picture1->geometry(), picture);
        EXPECT_EQ(label13->geometry(), nameLine);
    }
    // The loop ends on the small size, so the window is enlarged again to bring (600, 550), a
    // point beyond its opening size, into the picture taken.
    window.resize(700, 650);
    EXPECT_EQ(QColor(window.grab().toImage().pixel(600, 550)), kGreen);
}

} // namespace
