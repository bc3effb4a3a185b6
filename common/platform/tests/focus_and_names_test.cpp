// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

// What a pupil at the keyboard sees and what a screen reader is told: the
// focus mark of every control, shown once the keyboard is used, pictures
// named by title, and an empty line reached by Tab told as the focus only.

#include "platform/buttons.h"
#include "platform/contrast.h"
#include "platform/focusmark.h"
#include "platform/image.h"
#include "platform/label.h"
#include "platform/picturebox.h"
#include "platform/window.h"
#include "testing/keyboard.h"
#include "testing/mouse.h"
#include "testing/param_name.h"

#include <QAccessible>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <algorithm>
#include <gtest/gtest.h>
#include <ostream>
#include <set>

namespace {

using Colours = std::set<QRgb>;

const QRgb kRed = qRgb(255, 0, 0);
const Colours kDots{qRgb(0, 0, 0), qRgb(255, 255, 255)};

// The colours along one row of a control, as the window shows them.
Colours rowOf(kit::Window &window, QWidget *control, int row, int inset)
{
    const QImage shown = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QPoint origin = control->mapTo(&window, QPoint(0, 0));
    Colours colours;
    for (int x = inset; x < control->width() - inset; ++x)
        colours.insert(shown.pixel(origin.x() + x, origin.y() + row));
    return colours;
}

// How many 2 x 2 squares of the control, as the window shows it, are dotted
// as the focus mark is: black on one diagonal, white on the other.
int dottedSquares(kit::Window &window, QWidget *control)
{
    const QImage shown = window.grab(QRect(control->mapTo(&window, QPoint(0, 0)), control->size()))
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    const QRgb black = qRgb(0, 0, 0);
    const QRgb white = qRgb(255, 255, 255);
    int squares = 0;
    for (int y = 0; y + 1 < shown.height(); ++y)
        for (int x = 0; x + 1 < shown.width(); ++x) {
            const QRgb a = shown.pixel(x, y);
            const QRgb b = shown.pixel(x + 1, y);
            if ((a == black && b == white) || (a == white && b == black))
                squares += shown.pixel(x, y + 1) == b && shown.pixel(x + 1, y + 1) == a;
        }
    return squares;
}

// A press of a mouse button on the window's empty corner, and a key that
// does nothing: what a pupil's hands do between two focus changes.
void useTheMouse(kit::Window &window)
{
    kit::tests::click(&window, QPoint(window.width() - 2, window.height() - 2));
}

void useTheKeyboard()
{
    kit::tests::pressKey(Qt::Key_Shift);
}

// Every kind of control that takes the focus, on a red window.
struct Focusable
{
    const char *name;
    QWidget *(*make)(QWidget *client);
};

void PrintTo(const Focusable &c, std::ostream *out)
{
    *out << c.name;
}

const Focusable kFocusables[] = {
    {"TransparentLabel",
        [](QWidget *client) -> QWidget * {
            return (new kit::Label(client, "Label1"))->at(150, 150, 1500, 450)->transparent()->focusable();
        }},
    {"BorderedLabel",
        [](QWidget *client) -> QWidget * {
            return (new kit::Label(client, "Label1"))->at(150, 150, 1500, 450)->border()->focusable();
        }},
    {"PictureBox",
        [](QWidget *client) -> QWidget * {
            QImage image(2, 2, QImage::Format_RGB32);
            image.fill(kRed);
            return (new kit::PictureBox(client, "Picture1"))
                ->at(150, 150, 1500, 1500)
                ->picture({image, {0, 0, 1, 1}, {}});
        }},
    {"CommandButton",
        [](QWidget *client) -> QWidget * {
            return (new kit::CommandButton(client, "Command1"))->caption("Далее")->at(150, 150, 1500, 600);
        }},
    {"OptionButton",
        [](QWidget *client) -> QWidget * {
            return (new kit::OptionButton(client, "Option1"))->caption("а) сердце")->at(150, 150, 1500, 600);
        }},
    // A message box's button is the toolkit's own.
    {"ToolkitButton",
        [](QWidget *client) -> QWidget * {
            auto *button = new QPushButton(QStringLiteral("ОК"), client);
            button->setGeometry(10, 10, 100, 40);
            return button;
        }},
};

class FocusMark : public ::testing::TestWithParam<Focusable>
{
protected:
    FocusMark()
    {
        window.setBackgroundColour(0x000000FF);
        control = GetParam().make(window.client());
        kit::tests::showActive(&window);
    }

    kit::Window window{"Form1", "test", 3000, 3000};
    QWidget *control = nullptr;
};

TEST_P(FocusMark, IsShownOnceTheKeyboardIsUsedAndHiddenByTheMouse)
{
    useTheMouse(window);
    control->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(dottedSquares(window, control), 0) << "focused before any key";

    useTheKeyboard();
    EXPECT_GE(dottedSquares(window, control), 40) << "after a key";

    useTheMouse(window);
    ASSERT_TRUE(control->hasFocus());
    EXPECT_EQ(dottedSquares(window, control), 0) << "after a mouse press";

    useTheKeyboard();
    EXPECT_GE(dottedSquares(window, control), 40) << "after the next key";
}

INSTANTIATE_TEST_SUITE_P(EveryControl, FocusMark, ::testing::ValuesIn(kFocusables), kit::tests::ParamName());

// The mark follows the focus, two pixels wide: on the edge of a label
// without a border, just inside a border, on a picture box's border.
TEST(FocusMarkPlace, IsTwoPixelsWideAtTheEdgeOrJustInsideTheBorder)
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
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(kRed);
    auto *box = (new kit::PictureBox(window.client(), "Picture1"))
                    ->at(150, 1500, 1500, 1200)
                    ->picture({image, {0, 0, 1, 1}, {}});
    kit::tests::showActive(&window);
    useTheKeyboard();

    bare->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(rowOf(window, bare, 0, 0), kDots);
    EXPECT_EQ(rowOf(window, bare, 1, 2), kDots);
    EXPECT_EQ(rowOf(window, bare, 2, 2), Colours{kRed});
    EXPECT_EQ(rowOf(window, bordered, 1, 1), Colours{kRed}) << "the other label shows no mark";

    bordered->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(rowOf(window, bare, 0, 0), Colours{kRed});
    EXPECT_EQ(rowOf(window, bordered, 1, 1), kDots) << "just inside the border";
    EXPECT_EQ(rowOf(window, bordered, 2, 3), kDots);
    EXPECT_EQ(rowOf(window, bordered, 3, 3), Colours{kRed});

    box->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(rowOf(window, box, 0, 0), kDots) << "on the picture box's border";
    EXPECT_EQ(rowOf(window, box, 1, 2), kDots);
    EXPECT_EQ(rowOf(window, box, box->lineWidth(), box->lineWidth()), Colours{kRed})
        << "the picture stays whole";
}

// A focusable label's text lies low enough to keep clear of the mark, also
// when the label was shown empty and given its text later (its font is
// measured only then, as the atlas's empty name line is).
TEST(FocusMarkPlace, TextGivenAfterTheLabelIsShownLiesAsLowAsTextShownAtOnce)
{
    kit::Window window("Form1", "test", 3000, 3000);
    const QString name = QStringLiteral("ЁЖИК");
    auto *atOnce =
        (new kit::Label(window.client(), "Label1"))->at(150, 150, 1500, 450)->focusable()->caption(name);
    auto *later = (new kit::Label(window.client(), "Label2"))->at(150, 900, 1500, 450)->focusable();
    kit::tests::showActive(&window);
    ASSERT_GT(atOnce->indent(), 0) << "the kit's font needs a drop under the mark";
    later->caption(name);
    EXPECT_EQ(later->indent(), atOnce->indent());
    EXPECT_EQ(later->grab().toImage(), atOnce->grab().toImage());
    later->caption(QString());
    later->caption(name);
    EXPECT_EQ(later->indent(), atOnce->indent()) << "emptied and given a text again";
}

// On whatever it is drawn over, some pixel of every 2 x 2 square of the mark
// stands out from the background by 3:1, the contrast WCAG asks of a focus
// indicator.
class FocusMarkOn : public ::testing::TestWithParam<QRgb>
{
};

TEST_P(FocusMarkOn, StandsOutAllRound)
{
    const QColor background = QColor::fromRgb(GetParam());
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(background);
    QPainter painter(&image);
    kit::drawFocusMark(painter, image.rect());
    painter.end();

    for (int y = 0; y + 1 < image.height(); ++y)
        for (int x = 0; x + 1 < image.width(); ++x) {
            const bool inRing = x < 1 || y < 1 || x + 2 >= image.width() || y + 2 >= image.height();
            if (!inRing)
                continue;
            double best = 1.0;
            for (const QPoint &p : {QPoint(x, y), QPoint(x + 1, y), QPoint(x, y + 1), QPoint(x + 1, y + 1)})
                best = std::max(best, kit::contrastRatio(image.pixelColor(p), background));
            EXPECT_GE(best, 3.0) << "at " << x << ", " << y;
        }
    EXPECT_EQ(image.pixelColor(2, 2), background) << "two pixels wide, no more";
}

INSTANTIATE_TEST_SUITE_P(Backgrounds, FocusMarkOn,
    ::testing::Values(qRgb(255, 255, 255), qRgb(0, 0, 0), qRgb(118, 118, 118), qRgb(0, 192, 0),
        qRgb(255, 192, 192), qRgb(0, 0, 128), qRgb(192, 192, 192), qRgb(255, 255, 0)));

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

// A line reached by Tab selects its text; an empty one has nothing to select
// and must send no selection, which a screen reader would hear before the
// focus and take for it.
TEST(LineFocus, AnEmptyLineReachedByTabSelectsNothingALineWithTextSelectsIt)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *start = new QPushButton(QStringLiteral("Начать"));
    auto *empty = new QLineEdit;
    auto *filled = new QLineEdit(QStringLiteral("Иванов"));
    for (QWidget *control :
        {static_cast<QWidget *>(start), static_cast<QWidget *>(empty), static_cast<QWidget *>(filled)})
        layout->addWidget(control);
    kit::tests::showActive(&window);
    start->setFocus(Qt::OtherFocusReason);

    QSignalSpy emptySelections(empty, &QLineEdit::selectionChanged);
    kit::tests::pressKey(Qt::Key_Tab);
    ASSERT_TRUE(empty->hasFocus());
    EXPECT_EQ(emptySelections.count(), 0);

    kit::tests::pressKey(Qt::Key_Tab);
    ASSERT_TRUE(filled->hasFocus());
    EXPECT_EQ(filled->selectedText(), QStringLiteral("Иванов"));

    QSignalSpy backSelections(empty, &QLineEdit::selectionChanged);
    QTest::keyClick(filled, Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_TRUE(empty->hasFocus());
    EXPECT_EQ(backSelections.count(), 0);
}
