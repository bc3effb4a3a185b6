// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The labelling window's design: its size, colours, menu, the controls'
// places and settings, and their stacking.

#include "labelling_window_fixture.h"

#include "arrow_table.h"
#include "platform/colorref.h"
#include "platform/image.h"
#include "platform/line.h"

#include <QApplication>
#include <QFrame>

namespace {

// Compares the window as built with two kinds of expectation: fixed pixel values, and the row and
// arrow tables converted from twips. The table comparisons show that each control follows its
// entry, while the fixed rectangles also catch a wrong entry or conversion. At 15 twips to the
// pixel, a box 1905 twips wide comes out at 127 pixels. Most tests only read the window after the
// fixture has shown it; one resizes it to see that the controls stay put.
TEST_F(LabellingWindowTest, TheWindowItsClientAreaAndItsMenu)
{
    EXPECT_EQ(window.objectName(), "Form1");
    EXPECT_EQ(window.windowTitle(), "ВНУТРЕННЕЕ СТРОЕНИЕ ЛЯГУШКИ");
    EXPECT_EQ(window.client()->size(), QSize(582, 456));
    EXPECT_EQ(window.palette().color(QPalette::Window), QColor(255, 192, 192));

    auto *bar = window.findChild<QMenuBar *>();
    ASSERT_NE(bar, nullptr);
    QStringList names;
    QStringList captions;
    // Names and captions are gathered in bar order and compared as whole lists, so a missing,
    // extra or reordered command fails.
    for (QAction *action : bar->actions()) {
        names << action->objectName();
        captions << action->text();
        EXPECT_EQ(action->menu(), nullptr) << "a top-level command has no submenu";
        EXPECT_TRUE(action->isEnabled());
        EXPECT_TRUE(action->shortcut().isEmpty());
    }
    EXPECT_EQ(names, (QStringList{"MNUAF", "MNUPROG", "MNUEX"}));
    EXPECT_EQ(captions, (QStringList{"ОБ АВТОРЕ", "О ПРОГРАММЕ", "ВЫХОД"}));
}

// The parameter is the row number, counted from 1 as in box(), name() and layout().
class RowLabels
    : public LabellingWindowTest
    , public ::testing::WithParamInterface<int>
{
protected:
    // Holds what a box and a name have in common. Both start a drag by themselves, since an open
    // box can be dragged too. Only the horizontal part of the alignment is compared.
    static void expectExerciseLabel(kit::Label *label)
    {
        EXPECT_EQ(label->font().pixelSize(), 11);
        EXPECT_FALSE(label->font().bold());
        EXPECT_FALSE(label->font().italic());
        EXPECT_EQ(label->frameShape(), QFrame::Panel);
        EXPECT_EQ(label->lineWidth(), 1);
        EXPECT_EQ(label->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        EXPECT_TRUE(kit::Label::Testing::isAutoDrag(*label));
        EXPECT_TRUE(label->isEnabled());
    }
};

TEST_P(RowLabels, TheBoxIsTransparentInItsTextColourAndTheNameOpaque)
{
    const labelling::RowLayout &row = layout(GetParam());
    kit::Label *boxLabel = box(row.row);
    kit::Label *nameLabel = name(row.row);
    // Stops here if a label was not found, as everything below dereferences both.
    ASSERT_NE(boxLabel, nullptr);
    ASSERT_NE(nameLabel, nullptr);

    EXPECT_EQ(boxLabel->geometry(), kit::twipsRect(row.box.left, row.box.top, row.box.width, row.box.height));
    EXPECT_EQ(
        nameLabel->geometry(), kit::twipsRect(row.name.left, row.name.top, row.name.width, row.name.height));
    expectExerciseLabel(boxLabel);
    expectExerciseLabel(nameLabel);
    EXPECT_FALSE(boxLabel->autoFillBackground());
    EXPECT_TRUE(nameLabel->autoFillBackground());

    // The Active group is named outright because color() with a role alone uses the palette's
    // current group, which can change with the window's state.
    const QColor defaultText = QApplication::palette().color(QPalette::Active, QPalette::WindowText);
    // A row without a colour of its own must show the application's default text colour.
    const QColor expected = row.boxTextColour ? kit::toQColor(*row.boxTextColour) : defaultText;
    EXPECT_EQ(boxLabel->palette().color(QPalette::Active, QPalette::WindowText), expected);
    EXPECT_EQ(nameLabel->palette().color(QPalette::Active, QPalette::WindowText), defaultText);
    EXPECT_EQ(nameLabel->palette().color(QPalette::Window), QApplication::palette().color(QPalette::Button))
        << "the button face, not the window's pink";
}

// Range leaves out its end, so this runs rows 1 to 8.
INSTANTIATE_TEST_SUITE_P(LabellingWindow, RowLabels, ::testing::Range(1, 9));

TEST_F(LabellingWindowTest, TheLowerThreeRowsAreWiderAndTheNameColumnOverlapsThePicture)
{
    // Row 5 is the last narrow row and row 6 the first wide one. Row 8 starts at 600 * 8 = 4800
    // twips, which is 320 pixels.
    EXPECT_EQ(box(5)->geometry(), QRect(0, 200, 127, 33));
    EXPECT_EQ(box(6)->geometry(), QRect(0, 240, 129, 33));
    EXPECT_EQ(name(8)->geometry(), QRect(448, 320, 129, 33));
    // The picture ends at x 480 and the names begin at 448, so they overlap by 32 pixels.
    EXPECT_EQ(control("Image1")->geometry(), QRect(0, 0, 480, 457));
}

TEST_F(LabellingWindowTest, ResizingTheWindowMovesAndScalesNothing)
{
    const QRect picture = control("Image1")->geometry();
    const QRect check = command1()->geometry();
    const QRect lastName = name(8)->geometry();
    window.resize(window.width() + 200, window.height() + 150);
    // Lets any queued resize or layout work finish, or the geometry read next could still be the
    // old one.
    QCoreApplication::processEvents();
    EXPECT_EQ(control("Image1")->geometry(), picture);
    EXPECT_EQ(command1()->geometry(), check);
    EXPECT_EQ(name(8)->geometry(), lastName);
    // Asks for a width well short of the button's left edge at 448, where a layout that adapts
    // would have to move it.
    window.resize(300, 200);
    QCoreApplication::processEvents();
    EXPECT_EQ(command1()->geometry(), check);
}

TEST_F(LabellingWindowTest, TheLinesJoinTheTableEnds)
{
    // The line is looked up by the name in its own table entry, so two swapped names or swapped
    // ends show up as wrong points.
    for (const labelling::Arrow &arrow : labelling::arrows()) {
        auto *line = control<kit::Line>(arrow.controlName);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->start(), kit::twipsPoint(arrow.x1, arrow.y1)) << arrow.controlName;
        EXPECT_EQ(line->end(), kit::twipsPoint(arrow.x2, arrow.y2)) << arrow.controlName;
    }
}

TEST_F(LabellingWindowTest, TheResultLineAndTheCheckButton)
{
    kit::Label *result = label11();
    EXPECT_EQ(result->geometry(), QRect(96, 424, 281, 33));
    EXPECT_FALSE(result->autoFillBackground());
    EXPECT_EQ(result->frameShape(), QFrame::Panel);
    EXPECT_EQ(result->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(result->font().pixelSize(), 11);
    // Unlike the sixteen exercise labels, the result line must not start a drag.
    EXPECT_FALSE(kit::Label::Testing::isAutoDrag(*result));

    QPushButton *check = command1();
    EXPECT_EQ(check->text(), "ПРОВЕРКА");
    EXPECT_EQ(check->geometry(), QRect(448, 360, 129, 89));
    EXPECT_EQ(check->font().pixelSize(), 11);
    EXPECT_FALSE(check->font().bold());
    EXPECT_EQ(check->palette().color(QPalette::Button), QApplication::palette().color(QPalette::Button))
        << "a plain push button, without a colour of its own";
}

} // namespace
