// How the test program ends: by "Выход", by a window being closed, or at
// once on a question file it cannot use; and what it says when the result
// cannot be written.

#include "test_program.h"

#include "biotest/question_file.h"
#include "biotest/result_log.h"
#include "testing/param_name.h"

#include <QCloseEvent>
#include <QTimer>
#include <QWindow>

#include <filesystem>

namespace biotest {
namespace {

using testing::anyWindowVisible;
using testing::TestProgram;

TEST(ExitCommand, BeforeTheResultEndsTheProgramAndWritesNoRecord)
{
    TestProgram program;
    program.startTest();
    program.answer(1, 3, 3);

    program.pressExit();

    EXPECT_FALSE(anyWindowVisible());
    EXPECT_FALSE(std::filesystem::exists(program.folder / "t2.txt"));
}

struct QuestionFileCase
{
    const char *name;
    std::optional<std::string> contents; // none: no t1.txt at all
};

void PrintTo(const QuestionFileCase &c, std::ostream *out)
{
    *out << c.name;
}

std::string withRightIndex(std::size_t question, const std::string &indexLine)
{
    auto lines = testing::linesOf(testing::madeUpRecords(27));
    lines[(question - 1) * 6 + 5] = indexLine;
    return testing::joined(lines);
}

class RefusedQuestionFile : public ::testing::TestWithParam<QuestionFileCase>
{
};

TEST_P(RefusedQuestionFile, IsReportedAndTheProgramEndsWithNoWindowLeft)
{
    TestProgram program({"Петров Иван", "8А"}, GetParam().contents);
    // The program's own reading of t1.txt in its working folder.
    const std::string expected = QuestionFile().open().message();
    ASSERT_FALSE(expected.empty());

    EXPECT_FALSE(program.launched) << "the program ends during the start-up";
    EXPECT_FALSE(anyWindowVisible());
    const auto &shown = program.dialogs.shown();
    ASSERT_EQ(shown.size(), 3u) << "the sign-in, then the message";
    EXPECT_EQ(shown[2].kind, kit::testing::ScriptedDialogs::Shown::Message);
    EXPECT_EQ(shown[2].prompt.toStdString(), expected);
    EXPECT_EQ(shown[2].title, "Тест по биологии");
    EXPECT_TRUE(program.label1()->text().isEmpty()) << "no question is put up";
    EXPECT_FALSE(std::filesystem::exists(program.folder / "t2.txt"));
}

INSTANTIATE_TEST_SUITE_P(BadFiles, RefusedQuestionFile,
    ::testing::Values(QuestionFileCase{"Missing", std::nullopt},
        QuestionFileCase{"TwentySixQuestions", testing::joined(testing::linesOf(testing::madeUpRecords(26)))},
        QuestionFileCase{"RightOptionFour", withRightIndex(5, "4")}),
    kit::testing::ParamName());

TEST(UnwritableLog, IsReportedAndTheGradeStays)
{
    TestProgram program;
    std::filesystem::create_directory(program.folder / "t2.txt");
    program.startTest();
    program.answer(1, 26, 26);
    program.choose(testing::rightOption(27));
    program.dialogs.clear();

    program.pressResult();

    const std::string expected = ResultLog("t2.txt").append("Петров Иван", "8А", 100).message();
    ASSERT_NE(expected.find("t2.txt"), std::string::npos);
    const QStringList prompts = program.dialogs.messagePrompts();
    ASSERT_EQ(prompts.size(), 3) << "the verdict, the count, then the failure";
    EXPECT_EQ(prompts[2].toStdString(), expected);
    EXPECT_EQ(program.dialogs.shown().back().title, "Тест по биологии");
    EXPECT_EQ(program.label1()->text(), "Отлично ");
    EXPECT_TRUE(program.form1->isVisible());
    EXPECT_TRUE(std::filesystem::is_directory(program.folder / "t2.txt"));
}

// Runs the event loop while the window system closes `window`; true when
// that ended the program.
bool closingEndsTheProgram(QWidget *window)
{
    QTimer::singleShot(0, window, [window] {
        QCloseEvent close;
        QCoreApplication::sendEvent(window->windowHandle(), &close);
    });
    QTimer stillRunning;
    stillRunning.setSingleShot(true);
    QObject::connect(&stillRunning, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    stillRunning.start(5000);
    return QCoreApplication::exec() == 0;
}

TEST(ClosedWindow, TheWelcomeWindowClosedBeforeTheTestEndsTheProgram)
{
    TestProgram program;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(program.form2()));
    EXPECT_TRUE(closingEndsTheProgram(program.form2()));
    EXPECT_FALSE(anyWindowVisible());
}

TEST(ClosedWindow, TheTestWindowClosedByTheWindowSystemEndsTheProgram)
{
    TestProgram program;
    program.startTest();
    program.answer(1, 2, 2);
    EXPECT_TRUE(closingEndsTheProgram(program.form1.get()));
    EXPECT_FALSE(anyWindowVisible());
    EXPECT_FALSE(std::filesystem::exists(program.folder / "t2.txt"));
}

} // namespace
} // namespace biotest
