// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The question and its answers show whole and exactly as read: a long one
// breaks into lines within its control, and an "&" is a character like any
// other, not the mark of an access key.

#include "biotest/question_file.h"
#include "biotest/test_run.h"
#include "test_program.h"
#include "testing/param_name.h"

#include <QAccessible>
#include <QFile>
#include <QImage>
#include <cstdlib>

namespace biotest {
namespace {

using tests::TestProgram;

// The smallest rectangle of `area` holding every pixel that differs clearly
// from the background: the drawn text.
QRect inkWithin(const QImage &image, const QRect &area, const QColor &background)
{
    QRect ink;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            const int difference = std::abs(c.red() - background.red())
                + std::abs(c.green() - background.green()) + std::abs(c.blue() - background.blue());
            if (difference > 120)
                ink |= QRect(x, y, 1, 1);
        }
    return ink;
}

// The caption fits its room when broken at blanks, and what is drawn is that
// whole caption: the ink covers the laid-out text to within a pixel or two.
void expectShownWhole(kit::OptionButton *option)
{
    const QString text = option->text();
    const QRect room = option->captionRect();
    const QRect laidOut = option->fontMetrics().boundingRect(room, kit::OptionButton::kCaptionFlags, text);
    EXPECT_TRUE(room.contains(laidOut)) << "«" << text.toStdString() << "» needs " << laidOut.width() << "x"
                                        << laidOut.height() << " in " << room.width() << "x" << room.height();

    option->clearFocus();
    const QRect ink = inkWithin(option->grab().toImage(), room, option->palette().color(QPalette::Window));
    ASSERT_FALSE(ink.isNull()) << "«" << text.toStdString() << "» is not drawn";
    EXPECT_LE(std::abs(ink.left() - laidOut.left()), 2) << text.toStdString();
    EXPECT_LE(std::abs(ink.right() - laidOut.right()), 3) << text.toStdString();
    EXPECT_LE(std::abs(ink.top() - laidOut.top()), 4) << text.toStdString();
    EXPECT_LE(std::abs(ink.bottom() - laidOut.bottom()), 4) << text.toStdString();
}

void expectShownWhole(kit::Label *label)
{
    const QRect room = label->contentsRect();
    const QRect laidOut =
        label->fontMetrics().boundingRect(room, int(label->alignment()) | Qt::TextWordWrap, label->text());
    EXPECT_TRUE(room.contains(laidOut))
        << "«" << label->text().toStdString() << "» needs " << laidOut.width() << "x" << laidOut.height();
}

struct CaptionCase : kit::tests::NamedCase
{
    const char *text;
    char accessKey; // the letter an "&" would make an access key of, or 0
};

class OptionCaption : public ::testing::TestWithParam<CaptionCase>
{
};

TEST_P(OptionCaption, ShowsWholeAndAsRead)
{
    const CaptionCase &c = GetParam();
    auto lines = tests::linesOf(tests::madeUpRecords(27));
    lines[1] = c.text;
    TestProgram program({"Петров Иван", "8А"}, tests::joined(lines));
    program.startTest();

    kit::OptionButton *option = program.option(0);
    EXPECT_EQ(option->text(), QString::fromUtf8(c.text));
    expectShownWhole(option);
    if (c.accessKey) {
        program.form1->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(program.form1.get()));
        QTest::keyClick(program.form1.get(), c.accessKey, Qt::AltModifier);
        QTest::qWait(200); // an access key presses its button after a moment
        EXPECT_FALSE(option->isChecked()) << "Alt+" << c.accessKey << " chose the answer";
        EXPECT_FALSE(program.command2()->isEnabled());
    }
}

// An option is told as a radio button by its caption and its choice; its
// frame is not given as its label, which a screen reader would say before
// every option (the frame's name, the question, is said on entering it).
TEST(OptionAccessible, IsARadioButtonNamedByItsCaptionAndNotLabelledByItsFrame)
{
    TestProgram program({"Петров Иван", "8А"});
    program.startTest();
    QAccessibleInterface *frame = QAccessible::queryAccessibleInterface(program.frame1());
    for (int i = 0; i < 4; ++i) {
        QAccessibleInterface *option = QAccessible::queryAccessibleInterface(program.option(i));
        ASSERT_NE(option, nullptr);
        EXPECT_EQ(option->role(), QAccessible::RadioButton);
        EXPECT_EQ(option->text(QAccessible::Name), program.option(i)->text());
        EXPECT_TRUE(option->state().checkable);
        EXPECT_FALSE(option->state().checked);
        for (const auto &relation : option->relations(QAccessible::Label))
            EXPECT_NE(relation.first, frame) << "option " << i;
    }
    program.choose(2);
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(program.option(2))->state().checked);
}

INSTANTIATE_TEST_SUITE_P(Answers, OptionCaption,
    ::testing::Values(CaptionCase{"LongestOfTheSample", "в) поднимая и опуская дно ротовой полости", 0},
        CaptionCase{"ThreeLines",
            "г) очень длинный вариант ответа, который занимает ровно три строки в кнопке и показывается "
            "целиком",
            0},
        CaptionCase{"Ampersand", "H&O", 'o'}, CaptionCase{"TwoAmpersands", "&&", 0},
        CaptionCase{"AmpersandsBetweenWords", "а) Na&Cl и K&&Br", 'c'}),
    kit::tests::ParamName());

TEST(SampleQuestionFile, ShowsEveryQuestionAndAnswerWhole)
{
    QFile sample(BIOTEST_SAMPLE_FILE);
    ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
    TestProgram program({"Петров Иван", "8А"}, sample.readAll().toStdString());
    ASSERT_TRUE(program.launched);
    program.startTest();

    for (int question = 1; question <= 27; ++question) {
        SCOPED_TRACE("question " + std::to_string(question));
        expectShownWhole(program.label1());
        for (int i = 0; i < 4; ++i)
            expectShownWhole(program.option(i));
        if (question < 27) {
            program.choose(0);
            program.pressNext();
        }
    }
}

} // namespace
} // namespace biotest
