// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Text drawn in the system's colours stays readable on the colours the
// windows put behind it, measured as the WCAG contrast between the glyphs'
// core and the background on the drawn pixels.

#include "platform/colorref.h"
#include "platform/contrast.h"
#include "platform/fonts.h"
#include "platform/label.h"
#include "platform/window.h"
#include "testing/label_testing.h"
#include "testing/mouse.h"
#include "testing/param_name.h"

#include <QApplication>
#include <QImage>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>

namespace {

double luminance(const QColor &colour)
{
    const auto channel = [](double value) {
        return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF())
        + 0.0722 * channel(colour.blueF());
}

double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The strongest contrast any pixel of the image has with the background.
double strongestContrast(const QImage &image, const QColor &background)
{
    double strongest = 1.0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            strongest = std::max(strongest, contrast(image.pixelColor(x, y), background));
    return strongest;
}

struct ReadableCase : kit::tests::NamedCase
{
    kit::ColorRef background;
    bool enabled;
    std::optional<kit::ColorRef> text; // none: the label's default text colour
    double minimum;
};

class ReadableText : public ::testing::TestWithParam<ReadableCase>
{
};

TEST_P(ReadableText, ReachesItsContrast)
{
    const ReadableCase &c = GetParam();
    kit::Window window("Form1", "test", 3000, 600);
    auto *label = (new kit::Label(window.client(), "Label1"))
                      ->at(0, 0, 3000, 600)
                      ->background(c.background)
                      ->withFont(kit::kitFont(8.25))
                      ->caption("ПЕЧЕНЬ")
                      ->enabled(c.enabled);
    if (c.text)
        label->textColour(*c.text);
    kit::tests::showAndWait(&window);

    EXPECT_GE(strongestContrast(label->grab().toImage(), kit::toQColor(c.background)), c.minimum);
}

constexpr kit::ColorRef kWhite = kit::rgb(255, 255, 255);
constexpr kit::ColorRef kPink = kit::rgb(255, 192, 192);
constexpr kit::ColorRef kGreen = kit::rgb(0, 192, 0);

INSTANTIATE_TEST_SUITE_P(SystemColours, ReadableText,
    ::testing::Values(ReadableCase{"DisabledOnWhite", kWhite, false, std::nullopt, 3.0},
        ReadableCase{"DisabledOnButtonFace", kit::kSystemButtonFace, false, std::nullopt, 3.0},
        ReadableCase{"DisabledOnPink", kPink, false, std::nullopt, 3.0},
        ReadableCase{"HighlightOnGreen", kGreen, true, kit::kSystemHighlight, 4.5}),
    kit::tests::ParamName());

// A desktop whose highlight is a light blue, as Windows 10 and 11 have it.
class DesktopHighlight : public ::testing::Test
{
protected:
    explicit DesktopHighlight(QColor highlight = QColor(0x00, 0x78, 0xD7))
    {
        QPalette desktop = m_before;
        desktop.setColor(QPalette::Highlight, highlight);
        QApplication::setPalette(desktop);
    }
    ~DesktopHighlight() override { QApplication::setPalette(m_before); }

    QColor shownText(const kit::Label *label) const
    {
        return label->palette().color(QPalette::Active, label->foregroundRole());
    }

private:
    const QPalette m_before = QApplication::palette();
};

TEST_F(DesktopHighlight, QuestionTextOnGreenTakesTheClassicNavy)
{
    kit::Window window("Form1", "test", 3000, 600);
    auto *label = (new kit::Label(window.client(), "Label1"))
                      ->at(0, 0, 3000, 600)
                      ->background(kGreen)
                      ->textColour(kit::kSystemHighlight)
                      ->withFont(kit::kitFont(12, true, true))
                      ->caption("ПЕЧЕНЬ");
    kit::tests::showAndWait(&window);

    EXPECT_EQ(shownText(label), kit::toQColor(kit::kClassicHighlight));
    EXPECT_GE(strongestContrast(label->grab().toImage(), kit::toQColor(kGreen)), kit::kReadableContrast);
}

class DarkerDesktopHighlight : public DesktopHighlight
{
protected:
    DarkerDesktopHighlight()
        : DesktopHighlight(QColor(0x00, 0x63, 0xB1))
    {
    }
};

// The desktop's own highlight stays wherever it reads, and the choice is
// made again when the background changes.
TEST_F(DarkerDesktopHighlight, IsKeptWhereItReadsAndGivesWayWhereItDoesNot)
{
    kit::Window window("Form1", "test", 3000, 600);
    auto *label = (new kit::Label(window.client(), "Label1"))
                      ->at(0, 0, 3000, 600)
                      ->textColour(kit::kSystemHighlight)
                      ->background(kWhite);
    EXPECT_EQ(shownText(label), QColor(0x00, 0x63, 0xB1));
    label->background(kGreen);
    EXPECT_EQ(shownText(label), kit::toQColor(kit::kClassicHighlight));
    label->background(kWhite);
    EXPECT_EQ(shownText(label), QColor(0x00, 0x63, 0xB1));
}

// A name placed in a locked box reads on the box's button face, and the box
// still looks locked: the button face behind greyed text, not the text
// colour of an open box.
TEST(LockedBox, ShowsItsNameReadablyAndStillLooksLocked)
{
    kit::Window window("Form1", "test", 3000, 600);
    window.setBackgroundColour(kPink);
    auto *box = (new kit::Label(window.client(), "Label1"))
                    ->at(0, 0, 1905, 495)
                    ->transparent()
                    ->border()
                    ->withFont(kit::kitFont(8.25))
                    ->autoDrag()
                    ->caption("ТОНКИЙ И ТОЛСТЫЙ КИШЕЧНИК");
    box->lock(QString());
    kit::tests::showAndWait(&window);
    ASSERT_TRUE(kit::Label::Testing::isLocked(*box));

    const QColor fill = box->palette().color(QPalette::Disabled, QPalette::Button);
    const QImage shown = box->grab().toImage();
    EXPECT_EQ(shown.pixelColor(box->width() / 2, box->height() - 3), fill)
        << "the button face behind the text";
    EXPECT_GE(strongestContrast(shown.copy(box->contentsRect()), fill), kit::kReadableContrast);
    const QColor text = box->palette().color(QPalette::Disabled, QPalette::WindowText);
    EXPECT_GE(kit::contrastRatio(text, fill), kit::kReadableContrast);
    EXPECT_NE(text, box->palette().color(QPalette::Active, QPalette::WindowText))
        << "greyed, not the open text";
}

} // namespace
