// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

// What a pupil at the keyboard sees and what a screen reader is told: the
// focus mark of a label and of a picture box, and pictures named by title.

#include "platform/image.h"
#include "platform/label.h"
#include "platform/picturebox.h"
#include "platform/window.h"
#include "testing/keyboard.h"

#include <QAccessible>
#include <gtest/gtest.h>
#include <set>

namespace {

using Colours = std::set<QRgb>;

const QRgb kRed = qRgb(255, 0, 0);
const Colours kDots{qRgb(0, 0, 0), qRgb(255, 255, 255)};

// The colours along the top row of a control, as the window shows them.
Colours topRow(kit::Window &window, QWidget *control, int inset)
{
    const QImage shown = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QPoint origin = control->mapTo(&window, QPoint(0, 0));
    Colours colours;
    for (int x = inset; x < control->width() - inset; ++x)
        colours.insert(shown.pixel(origin.x() + x, origin.y() + inset));
    return colours;
}

TEST(FocusMark, ShowsInBlackAndWhiteDotsOnAFocusedLabelOnlyWhileItHasTheFocus)
{
    kit::Window window("Form1", "test", 3000, 3000);
    window.setBackgroundColour(0x000000FF);
    auto *bare =
        (new kit::Label(window.client(), "Label1"))->at(150, 150, 1500, 450)->transparent()->focusable();
    auto *bordered = (new kit::Label(window.client(), "Label2"))
                         ->at(150, 900, 1500, 450)
                         ->background(0x000000FF)
                         ->border()
                         ->focusable();
    kit::tests::showActive(&window);

    bare->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(topRow(window, bare, 0), kDots) << "on the edge of a label without a border";
    EXPECT_EQ(topRow(window, bordered, 1), Colours{kRed});

    bordered->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(topRow(window, bare, 0), Colours{kRed});
    EXPECT_EQ(topRow(window, bordered, 1), kDots) << "just inside the border";
}

TEST(FocusMark, ShowsOnThePictureBoxBorderAndLeavesThePictureWhole)
{
    kit::Window window("Form1", "test", 3000, 3000);
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(kRed);
    auto *box = (new kit::PictureBox(window.client(), "Picture1"))
                    ->at(150, 150, 1500, 1500)
                    ->picture({image, {0, 0, 1, 1}, {}});
    auto *other = (new kit::Label(window.client(), "Label1"))->at(150, 1800, 1500, 450)->focusable();
    kit::tests::showActive(&window);

    box->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(topRow(window, box, 0), kDots);
    EXPECT_EQ(topRow(window, box, box->lineWidth()), Colours{kRed});
    other->setFocus(Qt::TabFocusReason);
    EXPECT_NE(topRow(window, box, 0), kDots);
}

TEST(PictureNames, ImagesAndPictureBoxesAreToldAsPicturesByTheirTitle)
{
    kit::Window window("Form1", "test", 3000, 3000);
    QImage image(2, 2, QImage::Format_RGB32);
    const kit::Picture picture{image, {0, 0, 1, 1}, QStringLiteral("Рисунок")};
    auto *image1 = (new kit::Image(window.client(), "Image1"))->at(0, 0, 900, 900)->picture(picture);
    auto *picture1 =
        (new kit::PictureBox(window.client(), "Picture1"))->at(900, 0, 900, 900)->picture(picture);
    for (QWidget *control : {static_cast<QWidget *>(image1), static_cast<QWidget *>(picture1)}) {
        QAccessibleInterface *told = QAccessible::queryAccessibleInterface(control);
        ASSERT_NE(told, nullptr);
        EXPECT_EQ(told->role(), QAccessible::Graphic) << control->objectName().toStdString();
        EXPECT_EQ(told->text(QAccessible::Name), QStringLiteral("Рисунок"))
            << control->objectName().toStdString();
    }
}

} // namespace
