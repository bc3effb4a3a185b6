// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/buttons.h"
#include "platform/label.h"
#include "platform/line.h"
#include "platform/picturebox.h"
#include "platform/window.h"
#include "testing/mouse.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>
#include <array>
#include <gtest/gtest.h>

namespace {

// Checks the kit's controls by showing them in a window, sending them mouse and key events, and
// comparing signals, states and grabbed pixels. Positions are given to the controls in twips, 15
// to a pixel in the sizes expected here, while clicks and grabbed images are in pixels. Colours
// are given as 0x00BBGGRR, with red in the lowest byte. A window is shown before it gets input or
// is grabbed.
TEST(OptionButtons, OneFrameHoldsOneChoiceAndClearingRaisesNoClick)
{
    kit::Window window("Form1", "test", 3000, 3000);
    auto *frame = (new kit::Frame(window.client(), "Frame1"))->at(0, 0, 3000, 3000);
    std::array<kit::OptionButton *, 3> options{};
    for (int i = 0; i < 3; ++i)
        options[i] = (new kit::OptionButton(frame, QString("Option1(%1)").arg(i)))
                         ->at(120, 360 + i * 600, 2500, 500)
                         ->caption("вариант");
    kit::tests::showAndWait(&window);
    QSignalSpy clicks(options[1], &QAbstractButton::clicked);

    kit::tests::click(options[0], options[0]->rect().center());
    // options[0] is already checked here, so this click must both check options[1] and clear the
    // other one.
    kit::tests::click(options[1], options[1]->rect().center());
    EXPECT_FALSE(options[0]->isChecked());
    EXPECT_TRUE(options[1]->isChecked());
    EXPECT_EQ(clicks.count(), 1);

    // The spy must stay at 1: a program that acts on clicked would take a further signal for a
    // choice by the user.
    options[1]->clearSelection();
    EXPECT_FALSE(options[1]->isChecked());
    EXPECT_EQ(clicks.count(), 1);
    for (auto *option : options)
        EXPECT_FALSE(option->isChecked());
}

class CommandButtonKey : public ::testing::TestWithParam<Qt::Key>
{
};

// As on Windows, a focused command button is pressed by Enter as by Space,
// once for each press of the key.
TEST_P(CommandButtonKey, PressesTheFocusedButtonOnce)
{
    kit::Window window("Form1", "test", 1500, 750);
    auto *button =
        (new kit::CommandButton(window.client(), "Command1"))->at(0, 0, 1500, 750)->caption("Далее");
    kit::tests::showAndWait(&window);
    button->setFocus();
    QSignalSpy clicks(button, &QAbstractButton::clicked);

    QTest::keyClick(button, GetParam());
    EXPECT_EQ(clicks.count(), 1);
    QTest::keyEvent(QTest::Press, button, GetParam(), Qt::NoModifier);
    // The last argument marks an auto-repeat, which is what a held key sends. A button that
    // clicked at every press event would count 3 below instead of 2.
    QKeyEvent held(QEvent::KeyPress, GetParam(), Qt::NoModifier, QString(), true);
    QApplication::sendEvent(button, &held);
    QTest::keyEvent(QTest::Release, button, GetParam(), Qt::NoModifier);
    EXPECT_EQ(clicks.count(), 2) << "a held key presses it once";
}

INSTANTIATE_TEST_SUITE_P(Keys, CommandButtonKey,
    ::testing::Values(Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter),
    [](const ::testing::TestParamInfo<Qt::Key> &info) {
        // GoogleTest accepts only letters, digits and underscores in these names, so the keys get
        // words. Key_Enter is the one on the keypad.
        return info.param == Qt::Key_Space ? "Space" : info.param == Qt::Key_Return ? "Return" : "Enter";
    });

TEST(CommandButton, ItsFaceShowsItsBackgroundColour)
{
    kit::Window window("Form1", "test", 1500, 750);
    auto *button =
        (new kit::CommandButton(window.client(), "Command1"))->at(0, 0, 1500, 750)->background(0x0000C0C0);
    kit::tests::showAndWait(&window);
    const QImage face = button->grab().toImage();
    // 0x0000C0C0 has 0xC0 in its red and green bytes and none in blue, hence (192, 192, 0).
    EXPECT_EQ(QColor(face.pixel(10, face.height() / 2)), QColor(192, 192, 0));
}

TEST(OptionButton, ItShowsItsBackgroundColour)
{
    kit::Window window("Form1", "test", 3000, 1500);
    auto *frame = (new kit::Frame(window.client(), "Frame1"))->at(0, 0, 3000, 1500);
    auto *option =
        (new kit::OptionButton(frame, "Option1(0)"))->at(120, 360, 2700, 975)->background(0x0080FFFF);
    kit::tests::showAndWait(&window);
    const QImage face = option->grab().toImage();
    // 0x0080FFFF holds blue 0x80, green 0xFF and red 0xFF, hence (255, 255, 128).
    EXPECT_EQ(QColor(face.pixel(face.width() - 5, face.height() / 2)), QColor(255, 255, 128));
}

// Holds a picture box filled with one colour, so that a pixel of another colour reveals a border
// or a gap.
class PictureBoxTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QImage image(2, 2, QImage::Format_RGB32);
        image.fill(qRgb(10, 20, 30));
        box = (new kit::PictureBox(window.client(), "Picture1"))
                  ->at(720, 120, 4935, 5970)
                  ->picture({image, {0, 0, 1, 1}, {}});
        kit::tests::showAndWait(&window);
    }

    kit::Window window{"Form1", "test", 6345, 6825};
    kit::PictureBox *box = nullptr;
};

TEST_F(PictureBoxTest, TheSunkenBorderLeavesTheClientAreaFilledByThePicture)
{
    // 4935 by 5970 twips are 329 by 398 pixels; two pixels of border on each side leave 325 by
    // 394.
    EXPECT_EQ(box->client()->geometry(), QRect(2, 2, 325, 394));
    const QImage shown = box->client()->grab().toImage();
    // The last column and row are 324 and 393, one less than the size; a picture scaled too small
    // would miss them.
    for (QPoint corner : {QPoint(0, 0), QPoint(324, 0), QPoint(0, 393), QPoint(324, 393)})
        EXPECT_EQ(QColor(shown.pixel(corner)), QColor(10, 20, 30));
}

TEST_F(PictureBoxTest, ClicksInTheClientAreaAreTheBoxsOwnAndOnTheBorderNobodys)
{
    QSignalSpy clicks(box, &kit::PictureBox::clicked);
    kit::tests::click(box->client(), QPoint(0, 0));
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks.at(0), QVariantList({QPoint(0, 0), QPoint(0, 0)})) << "pressed and released at";
    kit::tests::press(box->client(), QPoint(5, 7));
    kit::tests::release(box->client(), QPoint(324, 393));
    ASSERT_EQ(clicks.count(), 2);
    // A press and a release far apart still make one click, with the press as the first argument.
    EXPECT_EQ(clicks.at(1), QVariantList({QPoint(5, 7), QPoint(324, 393)}));
    clicks.clear();
    kit::tests::click(box, QPoint(1, 1));
    // With the box 329 pixels wide, x = 328 is on the right border, beyond the client area's last
    // column at 326.
    kit::tests::click(box, QPoint(box->width() - 1, 100));
    EXPECT_EQ(clicks.count(), 0);
}

TEST(LineControl, DrawsThreePixelsWideInItsColourAndTakesNoMouse)
{
    kit::Window window("Form1", "test", 3000, 3000);
    auto *line =
        (new kit::Line(window.client(), "Line1"))->between(150, 1500, 2850, 1500)->colour(0x000000C0);
    kit::tests::showAndWait(&window);
    const QImage shown = window.client()->grab().toImage();
    // 1500 twips are row 100, so a line three pixels wide covers rows 99 to 101, and row 103 is
    // clear of it.
    EXPECT_EQ(QColor(shown.pixel(100, 99)), QColor(192, 0, 0));
    EXPECT_EQ(QColor(shown.pixel(100, 101)), QColor(192, 0, 0));
    EXPECT_NE(QColor(shown.pixel(100, 103)), QColor(192, 0, 0));
    EXPECT_TRUE(line->testAttribute(Qt::WA_TransparentForMouseEvents));
}

TEST(LabelControl, AnOpaqueLabelShowsTheButtonFaceOnAColouredWindow)
{
    kit::Window window("Form1", "test", 3000, 3000);
    window.setBackgroundColour(0x00C0C0FF);
    auto *label = (new kit::Label(window.client(), "Label1"))->at(150, 150, 1500, 750);
    kit::tests::showAndWait(&window);
    const QImage shown = label->grab().toImage();
    // The label is given no colour of its own. Had it let the window show through, this pixel
    // would be (255, 192, 192).
    EXPECT_EQ(QColor(shown.pixel(50, 25)), QGuiApplication::palette().color(QPalette::Button));
}

} // namespace

namespace {

TEST(MenuBar, KeepsTheMenuColourAcrossAColouredWindow)
{
    kit::Window window("Form1", "test", 6000, 3000);
    window.setBackgroundColour(0x00C0C0FF);
    window.addMenuCommand("MNUEX", "ВЫХОД");
    kit::tests::showAndWait(&window);
    const QImage shown = window.grab().toImage();
    // The pixel is at the far right of the top edge, away from the bar's single command, where
    // only the bar's own background is drawn.
    EXPECT_EQ(QColor(shown.pixel(shown.width() - 3, 3)), QGuiApplication::palette().color(QPalette::Button));
}

} // namespace
