// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The colour rules that keep text readable: WCAG's contrast ratio, the
// highlight that gives way to the classic navy where the desktop's does not
// read, and a shade darkened just enough.

#include "platform/contrast.h"
#include "testing/param_name.h"
#include "testing/qt_printers.h"

#include <QColor>
#include <gtest/gtest.h>

namespace {

// One pair of colours and the ratio expected of them; the name becomes the test's suffix.
struct RatioCase
{
    const char *name;
    QColor a;
    QColor b;
    double expected;
};

class ContrastRatio : public ::testing::TestWithParam<RatioCase>
{
};

// Figures from WCAG's own examples and from its formula worked by hand.
TEST_P(ContrastRatio, IsWhatWcagGives)
{
    const RatioCase &c = GetParam();
    // The expected figures have two decimals, so half of the last one is allowed. Swapping the
    // colours must give the same ratio, whichever is the lighter.
    EXPECT_NEAR(kit::contrastRatio(c.a, c.b), c.expected, 0.005);
    EXPECT_DOUBLE_EQ(kit::contrastRatio(c.a, c.b), kit::contrastRatio(c.b, c.a));
}

// The ends of the scale are here: black on white gives (1 + 0.05) / (0 + 0.05) = 21, and a colour
// on itself gives 1.
INSTANTIATE_TEST_SUITE_P(Colours, ContrastRatio,
    ::testing::Values(RatioCase{"BlackOnWhite", Qt::black, Qt::white, 21.0},
        RatioCase{"SameColour", QColor(0, 192, 0), QColor(0, 192, 0), 1.0},
        RatioCase{"GreyOnWhite", QColor(0x76, 0x76, 0x76), Qt::white, 4.54},
        RatioCase{"NavyOnGreen", QColor(0, 0, 128), QColor(0, 192, 0), 6.51},
        RatioCase{"WindowsBlueOnGreen", QColor(0x00, 0x78, 0xD7), QColor(0, 192, 0), 1.83}),
    kit::tests::ParamName());

struct HighlightCase
{
    const char *name;
    QColor highlight; // the desktop's
    QColor background;
    QColor expected;
};

class ReadableHighlight : public ::testing::TestWithParam<HighlightCase>
{
};

TEST_P(ReadableHighlight, KeepsTheDesktopsOrTakesTheNearestReadable)
{
    const HighlightCase &c = GetParam();
    const QColor chosen = kit::readableHighlight(c.highlight, c.background);
    EXPECT_EQ(chosen, c.expected);
    // Checks the table too: an expected colour that falls short of the readable contrast fails
    // here even when it is the one chosen.
    EXPECT_GE(kit::contrastRatio(chosen, c.background), kit::kReadableContrast);
}

const QColor kNavy(0, 0, 128);
const QColor kGreen(0, 192, 0);

// The cases go through the fallbacks in order: the desktop's own colour, navy, white, black. On
// the green, 0x0078D7 gives only 1.83 and navy 6.51. On the dark purple navy gives about 1.4 and
// white 11.3; on the mid grey navy gives about 4.05, white 3.95 and black 5.32.
INSTANTIATE_TEST_SUITE_P(Desktops, ReadableHighlight,
    ::testing::Values(HighlightCase{"ClassicNavyOnGreen", kNavy, kGreen, kNavy},
        HighlightCase{"Windows10BlueOnGreen", QColor(0x00, 0x78, 0xD7), kGreen, kNavy},
        HighlightCase{"BreezeBlueOnGreen", QColor(0x3D, 0xAE, 0xE9), kGreen, kNavy},
        HighlightCase{"AdwaitaBlueOnGreen", QColor(0x35, 0x84, 0xE4), kGreen, kNavy},
        HighlightCase{"DarkHighlightKept", QColor(0x00, 0x30, 0x60), kGreen, QColor(0x00, 0x30, 0x60)},
        HighlightCase{"DarkerAccentOnPaleYellowKept", QColor(0x00, 0x63, 0xB1), QColor(255, 255, 192),
            QColor(0x00, 0x63, 0xB1)},
        HighlightCase{"WhiteWhereNavyFails", QColor(0x00, 0x78, 0xD7), QColor(0x4F, 0x19, 0x8C), Qt::white},
        HighlightCase{"BlackWhereNavyAndWhiteFail", kNavy, QColor(128, 128, 128), Qt::black}),
    kit::tests::ParamName());

// Holds no expected colour: the test works out from the result itself whether the shade is right.
struct ShadeCase
{
    const char *name;
    QColor colour;
    QColor background;
};

class ReadableShade : public ::testing::TestWithParam<ShadeCase>
{
};

// The shade keeps the colour's hue and moves its lightness only as far as
// reading needs: one step less would not read.
TEST_P(ReadableShade, MovesTheLightnessJustFarEnough)
{
    const ShadeCase &c = GetParam();
    const QColor shade = kit::readableShade(c.colour, c.background);
    EXPECT_GE(kit::contrastRatio(shade, c.background), kit::kReadableContrast);
    // A colour that reads already must come back unchanged, and there is no smaller move to try,
    // so the test ends here.
    if (kit::contrastRatio(c.colour, c.background) >= kit::kReadableContrast) {
        EXPECT_EQ(shade, c.colour);
        return;
    }
    // Greys have no hue and report -1, so the comparison holds for them as well.
    EXPECT_EQ(shade.hslHue(), c.colour.hslHue());
    // One step back towards the original colour: up if the shade was darkened, down if it was
    // lightened. Had a lightness of 128 come down to 90, 91 would be tried and must not read.
    const int back = shade.lightness() < c.colour.lightness() ? 1 : -1;
    const QColor lessMoved = QColor::fromHsl(shade.hslHue(), shade.hslSaturation(), shade.lightness() + back);
    EXPECT_LT(kit::contrastRatio(lessMoved, c.background), kit::kReadableContrast);
}

// The navy case makes the shade go lighter, since even black on navy gives only about 1.3. The
// last case takes the early return.
INSTANTIATE_TEST_SUITE_P(Colours, ReadableShade,
    ::testing::Values(ShadeCase{"GreyOnButtonFace", QColor(128, 128, 128), QColor(192, 192, 192)},
        ShadeCase{"GreyOnWhite", QColor(160, 160, 160), Qt::white},
        ShadeCase{"GreyOnNavyLightened", QColor(90, 90, 90), kNavy},
        ShadeCase{"BlueOnGreen", QColor(0x00, 0x78, 0xD7), kGreen},
        ShadeCase{"AlreadyReadable", Qt::black, QColor(192, 192, 192)}),
    kit::tests::ParamName());

} // namespace
