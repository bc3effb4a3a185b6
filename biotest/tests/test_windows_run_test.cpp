// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

// A run of the test program from the start-up to the grade and the log
// record, worked by clicks with the dialogs answered by a script.

#include "test_program.h"

#include "biotest/frame_colour_sequence.h"
#include "biotest/question_file.h"
#include "biotest/test_run.h"

#include "platform/colorref.h"
#include "platform/contrast.h"
#include "platform/twips.h"

#include "log_bytes.h"
#include "testing/keyboard.h"
#include "testing/param_name.h"

#include <QApplication>
#include <QStyleOptionGroupBox>
#include <algorithm>
#include <filesystem>

namespace biotest {
namespace {

using tests::rightOption;
using tests::TestProgram;
using tests::wrongOption;
using Shown = kit::tests::ScriptedDialogs::Shown;

// Drives the two windows of the biology test through TestProgram and compares what the widgets,
// the recorded dialogs and the log bytes hold with made-up questions. Building a TestProgram signs
// the pupil in. startTest must come before the first answer, and answer takes the first question,
// the last question and the last one to get right. «Далее» judges questions 1 to 26 and
// «Результат» the 27th. A callback given to onMessage runs while a box stands open, so tests copy
// the state of that moment into locals and check it once the press has returned.
const std::vector<bool> kNoneSelected{false, false, false, false};

// Reads the colour the palette assigns to the frame, not a pixel from the screen. captionOnFrame
// uses it as the background against which the drawn caption is measured.
QColor frameColour(const TestProgram &program)
{
    return program.frame1()->palette().color(QPalette::Window);
}

// Questions count from 1. The checks are EXPECT rather than ASSERT, so a mismatch does not stop
// the caller, and the number in each message tells which call in a long run went wrong.
void expectQuestionShown(const TestProgram &program, std::size_t question)
{
    const QuestionRecord record = tests::madeUpRecord(question);
    EXPECT_EQ(program.label1()->text().toStdString(), record.prompt) << "question " << question;
    // The window is named by the question's place in the run (the first time
    // with its title), so that a screen reader says the title once and the
    // question once, not again on entering the options.
    const QString number = QStringLiteral("Вопрос %1 из 27").arg(question);
    // For question 1 the whole name is "Тест по биологии. Вопрос 1 из 27", for question 2 just
    // "Вопрос 2 из 27".
    EXPECT_EQ(program.frame1()->window()->accessibleName(),
        question == 1 ? QStringLiteral("Тест по биологии. ") + number : number)
        << "question " << question;
    EXPECT_EQ(program.frame1()->accessibleName(), QStringLiteral("Ответы")) << "question " << question;
    EXPECT_EQ(program.frame1()->title(), "варианты ответа") << "question " << question;
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(program.option(i)->text().toStdString(), record.options[i]) << "question " << question;
}

TEST(TestStartUp, ShowsTheWelcomeWindowAloneWithQuestionOneReadyBehindIt)
{
    TestProgram program({"Петров Иван", "8А"});
    // The checks below follow pointers into the program's windows, so a launch that failed has to
    // end the test here.
    ASSERT_TRUE(program.launched);

    ASSERT_NE(program.form2(), nullptr);
    EXPECT_TRUE(program.form2()->isVisible());
    EXPECT_FALSE(program.form1->isVisible());

    const auto &shown = program.dialogs.shown();
    ASSERT_EQ(shown.size(), 2u) << "the two sign-in boxes and nothing else";
    EXPECT_EQ(shown[0].kind, Shown::Input);
    EXPECT_EQ(shown[0].prompt, "Введите Вашу фамилию и имя");
    EXPECT_EQ(shown[0].title, "Регистрация");
    EXPECT_EQ(shown[1].kind, Shown::Input);
    EXPECT_EQ(shown[1].prompt, "Введите класс");
    EXPECT_EQ(shown[1].title, "Регистрация");
    // Both boxes belong to the welcome window, since the question window is still hidden while the
    // pupil signs in.
    for (const Shown &box : shown)
        EXPECT_EQ(box.window, program.form2())
            << "«" << box.prompt.toStdString() << "» over the welcome window";

    expectQuestionShown(program, 1);
    EXPECT_EQ(program.optionsSelected(), kNoneSelected);
    EXPECT_FALSE(program.command2()->isEnabled());
    // form1 is hidden at this moment, so isVisible would be false for every control in it and
    // prove nothing. isVisibleTo asks whether the button would show once form1 does.
    EXPECT_FALSE(program.command3()->isVisibleTo(program.form1.get()));
    EXPECT_EQ(frameColour(program), QColor(0, 192, 0)) << "question 1 stands in the window's green";

    program.startTest();
    EXPECT_TRUE(program.form1->isVisible());
    EXPECT_FALSE(program.form2()->isVisible());
    // The same check as before the start: «Начать тест» swaps the windows and must not move on to
    // question 2.
    expectQuestionShown(program, 1);
}

// A line too long for a question is said once, before the sign-in, and
// the test goes on with its start.
TEST(TestStartUp, TellsOfALineCutBeforeTheSignInAndGoesOn)
{
    auto lines = tests::linesOf(tests::madeUpRecords(27));
    // Index 6 is the prompt of question 2: once question 1 is answered, the last check of this
    // test finds the first 1000 of these 1500 letters in label1.
    lines[6] = std::string(1500, 'x');
    TestProgram program({"Петров Иван", "8А"}, tests::joined(lines));
    ASSERT_TRUE(program.launched);
    QuestionFile read; // the program's own reading of t1.txt in its working folder
    ASSERT_TRUE(read.open());
    // The expected wording is taken from QuestionFile itself, so a change to the notice needs no
    // change here. The box is compared by its beginning and may say more after it.
    const std::string notice = read.cutLinesNotice();
    ASSERT_FALSE(notice.empty());

    const auto &shown = program.dialogs.shown();
    ASSERT_EQ(shown.size(), 3u) << "the notice, then the two sign-in boxes";
    EXPECT_EQ(shown[0].kind, Shown::Message);
    EXPECT_TRUE(shown[0].prompt.startsWith(QString::fromStdString(notice))) << shown[0].prompt.toStdString();
    EXPECT_EQ(shown[0].title, "Тест по биологии");
    EXPECT_EQ(shown[1].prompt, "Введите Вашу фамилию и имя");
    EXPECT_EQ(shown[2].prompt, "Введите класс");
    ASSERT_NE(program.form2(), nullptr);
    EXPECT_TRUE(program.form2()->isVisible());
    expectQuestionShown(program, 1);

    program.startTest();
    program.answer(1, 1, 1);
    EXPECT_EQ(program.label1()->text(), QString(1000, 'x'));
}

TEST(NextCommand, IsEnabledOnlyByClickingAnOption)
{
    TestProgram program;
    program.startTest();

    // «Далее» is still disabled, so the click must bring up no verdict and leave question 1 in
    // place.
    program.pressNext();
    EXPECT_TRUE(program.dialogs.messagePrompts().isEmpty()) << "a disabled «Далее» judges nothing";
    expectQuestionShown(program, 1);

    // Four questions cover the four options: question 1 takes option 0, question 4 takes option 3.
    // The check at the top of each turn also shows that moving on disabled «Далее» again, and the
    // check after the loop does the same for question 5.
    for (int question = 1; question <= 4; ++question) {
        EXPECT_FALSE(program.command2()->isEnabled()) << "question " << question;
        program.choose(question - 1); // each option in turn
        EXPECT_TRUE(program.command2()->isEnabled()) << "question " << question;
        program.pressNext();
    }
    EXPECT_FALSE(program.command2()->isEnabled());
}

// The flag picks both the option to click and the verdict word to expect; the inherited name tells
// the two cases apart in the test's name.
struct AnswerCase : kit::tests::NamedCase
{
    bool right;
};

class AnswerClearing : public ::testing::TestWithParam<AnswerCase>
{
};

TEST_P(AnswerClearing, TheVerdictStandsOverTheAnswerAndNoOptionIsLeftSelected)
{
    TestProgram program;
    program.startTest();
    const int chosen = GetParam().right ? rightOption(1) : wrongOption(1);
    std::vector<bool> selectedDuringVerdict;
    QString questionDuringVerdict;
    // Must be set before pressNext, because the box opens and closes within that call. If no box
    // came, selectedDuringVerdict would stay empty and differ from the four-entry vector it is
    // compared with.
    program.dialogs.onMessage([&](const QString &) {
        selectedDuringVerdict = program.optionsSelected();
        questionDuringVerdict = program.label1()->text();
    });

    program.choose(chosen);
    program.pressNext();

    std::vector<bool> expectedDuringVerdict(4, false);
    expectedDuringVerdict[chosen] = true;
    EXPECT_EQ(selectedDuringVerdict, expectedDuringVerdict);
    EXPECT_EQ(questionDuringVerdict.toStdString(), tests::madeUpRecord(1).prompt);
    // ASSERT, because the lines below take the last recorded box. The list must hold exactly one
    // verdict; the sign-in boxes are inputs and do not count as messages.
    ASSERT_EQ(program.dialogs.messagePrompts(), QStringList{GetParam().right ? "Правильно" : "Неправильно"});
    EXPECT_EQ(program.dialogs.shown().back().title, "");
    EXPECT_EQ(program.dialogs.shown().back().window, program.form1.get()) << "the verdict over the question";
    EXPECT_EQ(program.optionsSelected(), kNoneSelected);
    expectQuestionShown(program, 2);
}

INSTANTIATE_TEST_SUITE_P(RightAndWrong, AnswerClearing,
    ::testing::Values(AnswerCase{"Right", true}, AnswerCase{"Wrong", false}), kit::tests::ParamName());

// The frame colour each verdict box stood over, for `presses` presses of "Далее".
std::vector<QColor> frameColoursAtVerdicts(int presses)
{
    TestProgram program;
    program.startTest();
    std::vector<QColor> colours;
    program.dialogs.onMessage([&](const QString &) { colours.push_back(frameColour(program)); });
    // The first half of the answers is right and the rest wrong: for 4 presses, questions 1 and 2
    // right, 3 and 4 wrong. The colours compared by the caller thus come from both verdicts.
    // presses must lie between 1 and 26, as «Далее» serves no more questions and the next line
    // needs at least one colour.
    program.answer(1, presses, presses / 2);
    EXPECT_EQ(frameColour(program), colours.back()) << "the colour stays until the next «Далее»";
    return colours;
}

TEST(FrameColour, ChangesBeforeEachVerdictInTheSameOrderEveryRun)
{
    constexpr int presses = 4;
    // A fresh sequence gives the expected colours from its beginning, one for each press.
    FrameColourSequence sequence;
    std::vector<QColor> expected;
    for (int i = 0; i < presses; ++i)
        expected.push_back(kit::toQColor(sequence.next()));

    const std::vector<QColor> firstRun = frameColoursAtVerdicts(presses);
    // A second program in the same process must begin with the first colour again. A sequence
    // position kept between runs would show up here as a shifted list.
    const std::vector<QColor> secondRun = frameColoursAtVerdicts(presses);
    EXPECT_EQ(firstRun, expected);
    EXPECT_EQ(secondRun, firstRun);
}

// The caption «варианты ответа» over the frame's colour at each verdict box of
// a whole run: the colour it is given, and the strongest contrast any pixel
// of the drawn caption has with the frame.
struct CaptionOnFrame
{
    QColor frame;
    QColor caption;
    double drawnContrast;
};

CaptionOnFrame captionOnFrame(const TestProgram &program)
{
    kit::Frame *frame = program.frame1();
    QStyleOptionGroupBox option;
    // initFrom fills in the frame's rectangle, state, palette and font, but not its title. Text
    // and subcontrols are set by hand because the style works out the label's rectangle from them.
    option.initFrom(frame);
    option.text = frame->title();
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    const QRect caption =
        frame->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, frame);
    const QImage drawn = frame->grab(caption).toImage();
    const QColor background = frameColour(program);
    // The strongest pixel counts because smoothed letter edges blend with the frame and have less
    // contrast than the strokes. 1.0 is the ratio of a colour with itself, so a caption drawn in
    // the frame's own colour leaves it there.
    double strongest = 1.0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            strongest = std::max(strongest, kit::contrastRatio(drawn.pixelColor(x, y), background));
    // The Active group is named outright, so the colour read does not depend on whether the window
    // is active while a verdict box stands over it.
    return {background, frame->palette().color(QPalette::Active, frame->foregroundRole()), strongest};
}

TEST(FrameColour, TheCaptionReadsOnEveryColourOfARun)
{
    TestProgram program;
    program.startTest();
    // The first entry is taken before any answer, in the colour of question 1. The callback then
    // adds one for each of the 26 verdicts, which makes 27.
    std::vector<CaptionOnFrame> shown{captionOnFrame(program)};
    program.dialogs.onMessage([&](const QString &) { shown.push_back(captionOnFrame(program)); });
    program.answer(1, 26, 13);
    ASSERT_EQ(shown.size(), 27u) << "question 1 and the 26 colours of «Далее»";

    FrameColourSequence sequence;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const CaptionOnFrame &at = shown[i];
        // next() is called only for i of 1 and above, so shown[1] is compared with the first
        // colour of the sequence. Calling it for i = 0 as well would shift every comparison by
        // one.
        EXPECT_EQ(at.frame, i == 0 ? QColor(0, 192, 0) : kit::toQColor(sequence.next())) << "colour " << i;
        EXPECT_GE(kit::contrastRatio(at.caption, at.frame), kit::kReadableContrast)
            << "colour " << i << ": " << at.caption.name().toStdString() << " on "
            << at.frame.name().toStdString();
        EXPECT_GE(at.drawnContrast, kit::kReadableContrast) << "colour " << i << " as drawn";
        // The caption may leave the highlight colour only where that colour would be too weak on
        // the frame. Where it is readable, the caption has to keep it.
        if (kit::contrastRatio(kit::toQColor(kit::kSystemHighlight), at.frame) >= kit::kReadableContrast) {
            EXPECT_EQ(at.caption, kit::toQColor(kit::kSystemHighlight))
                << "colour " << i << " keeps the highlight";
        }
    }
}

TEST(LastQuestion, The26thNextPutsResultInItsPlace480TwipsHigher)
{
    TestProgram program;
    program.startTest();
    // Taken while «Далее» still stands in its place, as the reference for the position of
    // «Результат» later.
    const QRect nextPlace = program.command2()->geometry();

    program.answer(1, 25, 25);
    EXPECT_TRUE(program.command2()->isVisible());
    EXPECT_FALSE(program.command3()->isVisible());
    expectQuestionShown(program, 26);

    program.answer(26, 26, 26);
    EXPECT_FALSE(program.command2()->isVisible());
    ASSERT_TRUE(program.command3()->isVisible());
    EXPECT_TRUE(program.command3()->isEnabled()) << "«Результат» waits for no option";
    // The minus sign moves the rectangle up. At 15 twips to a pixel, 480 twips are 32 pixels.
    EXPECT_EQ(program.command3()->geometry(), nextPlace.translated(0, -kit::pixels(480)));
    expectQuestionShown(program, 27);

    // Choosing an option is what enables «Далее» on earlier questions. Here it must not bring the
    // button back, nor judge the answer: the count of verdicts stays at 26.
    program.choose(rightOption(27));
    EXPECT_FALSE(program.command2()->isVisible());
    EXPECT_TRUE(program.command3()->isVisible());
    EXPECT_EQ(program.dialogs.messagePrompts().size(), 26);
}

enum class LastAnswer { None, Right, Wrong };

// One run and what it must show. The expected count is lastRightOfFirst26, plus one when last is
// Right: 13 and a right last answer give 14.
struct ResultCase : kit::tests::NamedCase
{
    QStringList signIn;
    std::size_t lastRightOfFirst26; // questions 1 to this are answered right, the rest wrong
    LastAnswer last;
    QString countShown;
    std::string firstLogLine; // Windows-1251
    std::string percentageLine;
    QString grade;
};

class ResultCommand : public ::testing::TestWithParam<ResultCase>
{
};

TEST_P(ResultCommand, ShowsTheCountThenTheGradeAndAppendsThePercentage)
{
    const ResultCase &c = GetParam();
    TestProgram program(c.signIn);
    // The literal is split before the 7 because a hex escape takes in every hex digit that
    // follows, so the digit would otherwise become part of the escape before it.
    const std::string earlierRecords = tests::logRecord("\xC0\xED\xED\xE0"
                                                        "7\xC1",
        " 100 ");
    // The log already holds a record before the run, so the comparison at the end shows that the
    // result is added after it and the older bytes stay as they were.
    tests::writeBytes(program.folder / "t2.txt", earlierRecords);
    program.startTest();
    program.answer(1, 26, c.lastRightOfFirst26);
    if (c.last != LastAnswer::None)
        program.choose(c.last == LastAnswer::Right ? rightOption(27) : wrongOption(27));

    bool frameHiddenAtCount = false;
    QString questionAtCount;
    // The callback runs for the last verdict and again for the count. Each call overwrites both
    // values, so those left after pressResult belong to the count, the second box.
    program.dialogs.onMessage([&](const QString &) {
        frameHiddenAtCount = !program.frame1()->isVisible() && !program.command3()->isVisible();
        questionAtCount = program.label1()->text();
    });
    // Drops the sign-in boxes and the 26 verdicts, so that shown[0] below is the verdict on
    // question 27.
    program.dialogs.clear();
    program.pressResult();

    const auto &shown = program.dialogs.shown();
    ASSERT_EQ(shown.size(), 2u) << "the last verdict, then the count";
    // With LastAnswer::None no option is selected, and the question is judged wrong.
    EXPECT_EQ(shown[0].prompt, c.last == LastAnswer::Right ? "Правильно" : "Неправильно");
    EXPECT_EQ(shown[1].prompt, c.countShown);
    EXPECT_EQ(shown[1].title, "Количество правильных ответов");
    EXPECT_TRUE(frameHiddenAtCount) << "the options are gone before the count is shown";
    EXPECT_EQ(questionAtCount.toStdString(), tests::madeUpRecord(27).prompt)
        << "the grade comes after the count";

    EXPECT_EQ(program.label1()->text(), c.grade);
    // Heard as a grade, with its percentage.
    EXPECT_TRUE(program.label1()->accessibleName().startsWith(
        QStringLiteral("Оценка: ") + c.grade.trimmed().toLower() + QStringLiteral(", ")))
        << program.label1()->accessibleName().toStdString();
    EXPECT_TRUE(program.label1()->isVisible());
    EXPECT_FALSE(program.frame1()->isVisible());
    EXPECT_FALSE(program.command2()->isVisible());
    EXPECT_FALSE(program.command3()->isVisible());
    EXPECT_EQ(tests::readBytes(program.folder / "t2.txt"),
        earlierRecords + tests::logRecord(c.firstLogLine, c.percentageLine));
}

// "Петров Иван" and "8А" in Windows-1251.
const std::string kPetrov8A = "\xCF\xE5\xF2\xF0\xEE\xE2 \xC8\xE2\xE0\xED"
                              "8\xC0";

// The percentage is the count out of 27, rounded to the nearest whole: 20 gives 74.07 and so 74,
// 14 gives 51.85 and so 52, which cutting off the fraction would make 51. The four runs end in
// four different grades.
INSTANTIATE_TEST_SUITE_P(Runs, ResultCommand,
    ::testing::Values(ResultCase{"TwentyRightAndNoChoiceForTheLast", {"Петров Иван", "8А"}, 20,
                          LastAnswer::None, "20", kPetrov8A, " 74 ", "Хорошо"},
        ResultCase{
            "AllRight", {"Петров Иван", "8А"}, 26, LastAnswer::Right, "27", kPetrov8A, " 100 ", "Отлично "},
        ResultCase{"NoneRightAfterACancelledSignIn", {"", ""}, 0, LastAnswer::Wrong, "0", "", " 0 ",
            "Неудовлетворительно"},
        ResultCase{"FourteenRightTheLastAmongThem", {"Петров Иван", ""}, 13, LastAnswer::Right, "14",
            "\xCF\xE5\xF2\xF0\xEE\xE2 \xC8\xE2\xE0\xED", " 52 ", "Удовлетворительно"}),
    kit::tests::ParamName());

struct StrayKeyCase : kit::tests::NamedCase
{
    Qt::Key key;
};

class StrayKey : public ::testing::TestWithParam<StrayKeyCase>
{
};

// A key that closes a box, pressed once more as the box goes (a quick double
// press), reaches the test window: after «Начать тест» and after each of the
// 26 verdicts, right and wrong in turn, it chooses no answer of the next
// question.
TEST_P(StrayKey, AfterAVerdictChoosesNoAnswer)
{
    TestProgram program;
    program.startTest();
    for (std::size_t question = 1; question <= 27; ++question) {
        SCOPED_TRACE("question " + std::to_string(question));
        // form1's own focus widget is known even when the window is not the active one, and the
        // key is sent straight to it.
        QWidget *focus = program.form1->focusWidget();
        ASSERT_NE(focus, nullptr) << "a window without a focus gives it to an answer when it is activated";
        QTest::keyClick(focus, GetParam().key);
        EXPECT_EQ(program.optionsSelected(), kNoneSelected)
            << "the key went to " << focus->objectName().toStdString();
        EXPECT_FALSE(program.command2()->isEnabled());
        // The stray key after the 26th verdict has been tried by now. Question 27 has no «Далее»
        // to press, so the run ends here.
        if (question == 27)
            break;
        program.choose(question % 2 ? rightOption(question) : wrongOption(question));
        program.pressNext();
    }
}

// Return is the main key and Enter the one on the number pad; Qt reports them as different keys,
// so each has its own case.
INSTANTIATE_TEST_SUITE_P(ClosingKeys, StrayKey,
    ::testing::Values(StrayKeyCase{"Space", Qt::Key_Space}, StrayKeyCase{"Return", Qt::Key_Return},
        StrayKeyCase{"Enter", Qt::Key_Enter}, StrayKeyCase{"Escape", Qt::Key_Escape}),
    kit::tests::ParamName());

// The pupil answers by the last option and goes on; Tab from the next
// question enters its options at the first one, not where the last answer was.
TEST(OptionsByTab, EachQuestionIsEnteredAtItsFirstOption)
{
    TestProgram program;
    program.startTest();
    // QApplication::focusWidget gives a widget only while a window of the program is active, so
    // the window must be activated before any focus is checked.
    kit::tests::showActive(program.form1.get());
    for (std::size_t question = 1; question <= 3; ++question) {
        SCOPED_TRACE("question " + std::to_string(question));
        ASSERT_EQ(program.form1->focusWidget(), program.label1()) << "the question holds the focus";
        kit::tests::pressKey(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), program.option(0));
        // Leaves both focus and choice on the last option, the place where the next question would
        // be entered if moving on did not reset them. The ASSERT at the top of the next turn
        // checks that the focus is back on label1.
        program.option(3)->setFocus(Qt::TabFocusReason);
        program.choose(3);
        program.pressNext();
    }
}

// Each question answered by the keyboard with the arrows alone, no Space:
// Tab enters the options at the first, each arrow chooses the option it
// reaches and enables «Далее», whose Return judges the answer. The first
// option is chosen by stepping down and back up. All 27 right: 27.
TEST(OptionsByArrows, ChooseTheOptionTheyReachThroughAllQuestions)
{
    TestProgram program;
    program.startTest();
    kit::tests::showActive(program.form1.get());
    for (std::size_t question = 1; question <= 27; ++question) {
        SCOPED_TRACE("question " + std::to_string(question));
        ASSERT_EQ(program.form1->focusWidget(), program.label1()) << "the question holds the focus";
        kit::tests::pressKey(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), program.option(0));
        EXPECT_EQ(program.optionsSelected(), kNoneSelected) << "Tab chooses nothing";
        kit::CommandButton *command = question < 27 ? program.command2() : program.command3();
        EXPECT_EQ(command->isEnabled(), question == 27) << "«Далее» waits for a choice, «Результат» does not";

        const int right = rightOption(question);
        // Tab has put the focus on option 0, so reaching option n takes n arrows: for option 2,
        // Down twice on an odd question, Right twice on an even one.
        std::vector<Qt::Key> keys(
            static_cast<std::size_t>(right), question % 2 ? Qt::Key_Down : Qt::Key_Right);
        // Zero arrows would choose nothing, because Tab only moves the focus. Down and then Up
        // goes from 0 to 1 and back to 0, and that last step selects the first option.
        if (right == 0)
            keys = {Qt::Key_Down, Qt::Key_Up};
        int at = 0;
        for (Qt::Key key : keys) {
            kit::tests::pressKey(key);
            at += key == Qt::Key_Up || key == Qt::Key_Left ? -1 : 1;
            std::vector<bool> chosen = kNoneSelected;
            chosen[static_cast<std::size_t>(at)] = true;
            ASSERT_EQ(QApplication::focusWidget(), program.option(at));
            EXPECT_EQ(program.optionsSelected(), chosen) << "the arrow chose the option it reached";
            EXPECT_TRUE(command->isEnabled());
        }

        // Coming back to label1 means Tab has gone round without meeting the button. Stopping
        // there ends the loop, and the ASSERT below reports the failure.
        while (QApplication::focusWidget() != command && QApplication::focusWidget() != program.label1())
            kit::tests::pressKey(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), command);
        // With the earlier boxes dropped, the first one recorded is this question's verdict. On
        // question 27 the count follows it, which is why the check after the loop looks at the
        // last box.
        program.dialogs.clear();
        kit::tests::pressKey(Qt::Key_Return);
        ASSERT_FALSE(program.dialogs.shown().empty());
        EXPECT_EQ(program.dialogs.shown()[0].prompt, "Правильно");
    }
    EXPECT_EQ(program.dialogs.shown().back().prompt, "27");
    EXPECT_EQ(program.label1()->text(), "Отлично ");
}

#ifdef __linux__
// The files this process holds open, by the paths they were opened at.
std::vector<std::filesystem::path> filesHeldOpen()
{
    std::vector<std::filesystem::path> held;
    // With an error code the iterator does not throw when the folder cannot be opened, and the
    // list stays empty.
    std::error_code error;
    for (const auto &descriptor : std::filesystem::directory_iterator("/proc/self/fd", error)) {
        // A descriptor may be gone by the time its link is read, and such an entry is left out. A
        // successful read clears the error, so one failure does not drop those after it. Pipes and
        // sockets give names that match no file path.
        const std::filesystem::path target = std::filesystem::read_symlink(descriptor.path(), error);
        if (!error)
            held.push_back(target);
    }
    return held;
}

// The keeper alone holds the question file and the log: the window's process,
// where every library and plugin the toolkit loads runs, has neither open at
// any step of the run.
TEST(FilesOfTheTest, AreNeverOpenInTheWindowsProcess)
{
    TestProgram program;
    // The links under /proc/self/fd hold resolved paths, so the two files are resolved in the same
    // way before comparing. canonical throws when a file does not exist, so both must be in the
    // folder by now.
    const std::filesystem::path questions = std::filesystem::canonical(program.folder / "t1.txt");
    const std::filesystem::path log = std::filesystem::canonical(program.folder / "t2.txt");
    const auto expectNeitherHeld = [&](const char *when) {
        for (const std::filesystem::path &held : filesHeldOpen()) {
            EXPECT_NE(held, questions) << when;
            EXPECT_NE(held, log) << when;
        }
    };
    ASSERT_TRUE(program.launched);
    expectNeitherHeld("after the sign-in");
    program.startTest();
    // 20 right here and the 27th right as well make 21 of 27, about 78 percent, which gives the
    // "Хорошо" checked at the end.
    program.answer(1, 26, 20);
    expectNeitherHeld("at the last question");
    program.choose(rightOption(27));
    program.pressResult();
    expectNeitherHeld("after the result");
    EXPECT_EQ(program.label1()->text(), "Хорошо");
    // Shows that the log really was written during this run, so finding it unopened here does not
    // just mean that nothing was recorded.
    EXPECT_FALSE(tests::noRecordIn(program.folder / "t2.txt")) << "the keeper wrote the record";
}
#endif

} // namespace
} // namespace biotest
