// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The instruction and credits windows: their size and colour, the pictures
// and the texts.

#include "testing/qt_printers.h"

#include "credits_window.h"
#include "instruction_window.h"
#include "platform/image.h"
#include "platform/label.h"
#include "platform/resourcepictures.h"
#include "testing/mouse.h"

#include <QApplication>
#include <QFontMetrics>
#include <QFrame>
#include <QMenuBar>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// Shows each information window for real and checks its properties, its layout and the pixels it
// paints. Shared helpers hold what the two windows have in common, and a fixture per window finds
// the child controls by object name before showing it. Pixel checks grab a widget into an image
// and compare it with the source picture or with this background colour.
const QColor kPink(255, 192, 192);

void expectInformationWindow(const kit::Window &window)
{
    EXPECT_EQ(window.client()->size(), QSize(459, 213));
    EXPECT_EQ(window.palette().color(QPalette::Window), kPink);
    EXPECT_EQ(window.findChild<QMenuBar *>(), nullptr) << "no menu bar";
}

// Sixteen pixels is twelve points at 96 dots per inch: 12 * 96 / 72 = 16.
void expectBoldTwelvePointWithoutBackground(const kit::Label *label)
{
    EXPECT_EQ(label->font().pixelSize(), 16);
    EXPECT_TRUE(label->font().bold());
    EXPECT_FALSE(label->font().italic());
    EXPECT_FALSE(label->autoFillBackground());
    EXPECT_EQ(label->frameShape(), QFrame::NoFrame);
    EXPECT_TRUE(label->wordWrap());
    // The text colour must be the application's default, not one set on the label.
    EXPECT_EQ(label->palette().color(QPalette::Active, QPalette::WindowText),
        QApplication::palette().color(QPalette::Active, QPalette::WindowText));
}

// One common format makes raw `pixel` values and whole images comparable, whatever format the grab
// returns.
QImage grabbed(QWidget *widget)
{
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

class InstructionWindowTest : public ::testing::Test
{
protected:
    // A fatal failure here makes googletest skip the test body, so the tests can use the pointer
    // unchecked. The window owns the label.
    void SetUp() override
    {
        label1 = window.client()->findChild<kit::Label *>("Label1");
        ASSERT_NE(label1, nullptr);
        kit::tests::showAndWait(&window);
    }

    labelling::InstructionWindow window;
    kit::Label *label1 = nullptr;
};

TEST_F(InstructionWindowTest, TheWindowAndTheInstructionText)
{
    EXPECT_EQ(window.objectName(), "Form2");
    EXPECT_EQ(window.windowTitle(), "Инструкция");
    expectInformationWindow(window);

    const QString instruction =
        QStringLiteral("Перетащи название органа из правой части в левую. Следи за цветом стрелок. "
                       "Программа считает ошибкой каждый неверный шаг. Для выяснения ошибок щелкни кнопку "
                       "ПРОВЕРКА");
    // Catches a space lost or doubled where the literal's pieces join.
    EXPECT_EQ(instruction.size(), 165);
    EXPECT_EQ(label1->text(), instruction);
    // The label runs to y = 225, past the client height of 213, so its lowest 12 rows are cut off.
    EXPECT_EQ(label1->geometry(), QRect(248, 8, 209, 217));
    EXPECT_EQ(label1->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    expectBoldTwelvePointWithoutBackground(label1);
}

TEST_F(InstructionWindowTest, ThePhotoAtItsNaturalSizeInTheCornerAndTheTextBesideIt)
{
    const kit::Picture photo = kit::frogPhoto();
    // Fatal, because the loops below read the photo by fixed coordinates and need exactly this
    // size.
    ASSERT_EQ(photo.image.size(), QSize(250, 184)) << "the frog photo is not in the program";
    const QImage photoPixels = photo.image.convertToFormat(QImage::Format_RGB32);
    const QImage shown = grabbed(window.client());

    // Mismatches are counted so that a shifted photo gives one failure rather than thousands.
    int differing = 0;
    for (int y = 0; y < 184; ++y)
        for (int x = 0; x < 248; ++x) // the label's text may stand over the last two columns
            differing += shown.pixel(x, y) != photoPixels.pixel(x, y);
    EXPECT_EQ(differing, 0) << "the photo is not drawn one pixel for one from the corner";
    // The photo's last column can be checked only above y = 8, where the label begins.
    EXPECT_EQ(QColor(shown.pixel(249, 0)), QColor(photoPixels.pixel(249, 0)));
    // The first column right of the photo, the first row below it, and points near the far edges:
    // all must be background, so the photo is neither enlarged nor repeated.
    for (QPoint beyond : {QPoint(250, 0), QPoint(0, 184), QPoint(249, 212), QPoint(458, 4)})
        EXPECT_EQ(QColor(shown.pixel(beyond)), kPink) << beyond.x() << "," << beyond.y();

    // Counts non-background pixels in the label's area right of the photo. The threshold is low
    // against some 42,800 pixels, so it shows that text is there without depending on glyph
    // shapes.
    int ink = 0;
    for (int y = 8; y < 213; ++y)
        for (int x = 250; x < 459; ++x)
            ink += QColor(shown.pixel(x, y)) != kPink;
    EXPECT_GT(ink, 500) << "the instruction stands right of the photo";
}

// Works as the instruction fixture does, with the picture control looked up as well.
class CreditsWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        image1 = window.client()->findChild<kit::Image *>("Image1(1)");
        label1 = window.client()->findChild<kit::Label *>("Label1");
        ASSERT_NE(image1, nullptr);
        ASSERT_NE(label1, nullptr);
        kit::tests::showAndWait(&window);
    }

    labelling::CreditsWindow window;
    kit::Image *image1 = nullptr;
    kit::Label *label1 = nullptr;
};

TEST_F(CreditsWindowTest, ThePictureIsStretchedOverItsImage)
{
    EXPECT_EQ(window.objectName(), "Form3");
    EXPECT_EQ(window.windowTitle(), "Об авторе");
    expectInformationWindow(window);
    EXPECT_EQ(image1->geometry(), QRect(0, 16, 145, 153));

    const kit::Picture portrait = kit::creditsPicture();
    ASSERT_EQ(portrait.image.size(), QSize(223, 230)) << "the credits picture is not in the program";
    QImage expected(145, 153, QImage::Format_RGB32);
    // A new `QImage` is uninitialised; the fill gives any pixel the picture misses a known colour
    // that stands out.
    expected.fill(Qt::magenta);
    {
        // The inner scope ends the painter before the image is read. The same `drawStretched` call
        // serves as reference, so this checks that the whole 223x230 picture is fitted to 145x153,
        // not the quality of the scaling.
        QPainter painter(&expected);
        kit::drawStretched(painter, portrait, QRectF(0, 0, 145, 153));
    }
    EXPECT_TRUE(grabbed(image1) == expected);
    const QImage shown = grabbed(window.client());
    // The control covers rows 16 to 168, so rows 15 and 169 are its immediate neighbours.
    EXPECT_EQ(QColor(shown.pixel(10, 15)), kPink) << "above the picture";
    EXPECT_EQ(QColor(shown.pixel(10, 169)), kPink) << "below the picture";
}

TEST_F(CreditsWindowTest, TheCreditsNameTheTeamByRoleAndFitTheVisiblePartOfTheLabel)
{
    EXPECT_EQ(label1->geometry(), QRect(152, 24, 313, 137));
    EXPECT_EQ(label1->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    expectBoldTwelvePointWithoutBackground(label1);

    const QString credits = label1->text();
    for (const char *part : {"«Строение лягушки»", "Программа:", "Рисунки:", "Вопросы:"})
        EXPECT_TRUE(credits.contains(QString::fromUtf8(part))) << part;

    // The label reaches 6 pixels past the client area's right edge.
    const int visibleWidth = window.client()->width() - label1->x();
    // Wraps at the label's full width of 313, as the label itself does, with a height too large to
    // matter. The wrapped text must then fit the 459 - 152 = 307 visible pixels, or line ends
    // would be cut off at the window's edge.
    const QRect used = QFontMetrics(label1->font())
                           .boundingRect(QRect(0, 0, label1->width(), 10000),
                               int(Qt::AlignLeft | Qt::TextWordWrap), credits);
    EXPECT_LE(used.width(), visibleWidth);
    EXPECT_LE(used.height(), label1->height());
}

} // namespace
