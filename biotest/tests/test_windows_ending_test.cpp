// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

// How the test program ends: by "Выход", by a window being closed, or at
// once on a question file or a result log it cannot use; and what it says
// when the result cannot be written.

#include "test_program.h"

#include "biotest/question_file.h"
#include "biotest/result_log.h"
#include "biotest/test_run.h"
#include "log_file_testing.h"
#include "testing/param_name.h"

#include <QCloseEvent>
#include <QDir>
#include <QTimer>
#include <QWindow>

#include <chrono>
#include <filesystem>
#include <future>
#include <string>
#include <thread>

namespace biotest {
namespace {

using tests::anyWindowVisible;
using tests::TestProgram;

TEST(ExitCommand, BeforeTheResultEndsTheProgramAndWritesNoRecord)
{
    TestProgram program;
    program.startTest();
    program.answer(1, 3, 3);

    program.pressExit();

    EXPECT_FALSE(anyWindowVisible());
    ASSERT_TRUE(std::filesystem::is_regular_file(program.folder / "t2.txt")) << "made empty at the start";
    EXPECT_EQ(tests::readBytes(program.folder / "t2.txt"), "");
}

struct QuestionFileCase : kit::tests::NamedCase
{
    std::optional<std::string> contents; // none: no t1.txt at all
};

std::string withRightIndex(std::size_t question, const std::string &indexLine)
{
    auto lines = tests::linesOf(tests::madeUpRecords(27));
    lines[(question - 1) * 6 + 5] = indexLine;
    return tests::joined(lines);
}

class RefusedQuestionFile : public ::testing::TestWithParam<QuestionFileCase>
{
};

TEST_P(RefusedQuestionFile, IsReportedBeforeTheSignInAndTheProgramEndsWithNoWindowLeft)
{
    TestProgram program({"Петров Иван", "8А"}, GetParam().contents);
    // The program's own reading of t1.txt in its working folder.
    const std::string expected = QuestionFile().open().message();
    ASSERT_FALSE(expected.empty());

    EXPECT_FALSE(program.launched) << "the program ends during the start-up";
    EXPECT_FALSE(anyWindowVisible());
    const auto &shown = program.dialogs.shown();
    ASSERT_EQ(shown.size(), 1u) << "the message alone: no pupil signs in to a test that cannot run";
    EXPECT_EQ(shown[0].kind, kit::tests::ScriptedDialogs::Shown::Message);
    EXPECT_TRUE(shown[0].prompt.startsWith(QString::fromStdString(expected)))
        << shown[0].prompt.toStdString();
    const QString folder = QDir::toNativeSeparators(QDir::currentPath());
    EXPECT_TRUE(shown[0].prompt.contains("«" + folder + "»"))
        << "the folder looked in, " << folder.toStdString();
    EXPECT_EQ(shown[0].title, "Тест по биологии");
    EXPECT_EQ(program.form2(), nullptr) << "no welcome window is made";
    EXPECT_TRUE(program.label1()->text().isEmpty()) << "no question is put up";
    EXPECT_TRUE(tests::noRecordIn(program.folder / "t2.txt"));
}

INSTANTIATE_TEST_SUITE_P(BadFiles, RefusedQuestionFile,
    ::testing::Values(QuestionFileCase{"Missing", std::nullopt},
        QuestionFileCase{"TwentySixQuestions", tests::joined(tests::linesOf(tests::madeUpRecords(26)))},
        QuestionFileCase{"RightOptionFour", withRightIndex(5, "4")}),
    kit::tests::ParamName());

// A log that cannot be appended to is found at the start, before the
// sign-in, and the program ends: no pupil works through a test whose result
// would be lost.
struct RefusedLogCase : kit::tests::NamedCase
{
    void (*make)(const std::filesystem::path &log);
    const char *fix; // what the message tells the teacher to do
};

class RefusedLog : public ::testing::TestWithParam<RefusedLogCase>
{
};

TEST_P(RefusedLog, IsReportedBeforeTheSignInWithTheTeachersFix)
{
    TestProgram program({"Петров Иван", "8А"}, tests::standardQuestionFile(), std::chrono::seconds(5),
        [](const tests::WorkingFolder &folder) { GetParam().make(folder / "t2.txt"); });
    // The program's own opening of t2.txt in its working folder.
    const std::string expected = ResultLog("t2.txt").open().message();
    ASSERT_FALSE(expected.empty());

    EXPECT_FALSE(program.launched);
    EXPECT_FALSE(anyWindowVisible());
    const auto &shown = program.dialogs.shown();
    ASSERT_EQ(shown.size(), 1u) << "the message alone, before the sign-in";
    EXPECT_EQ(shown[0].kind, kit::tests::ScriptedDialogs::Shown::Message);
    EXPECT_TRUE(shown[0].prompt.startsWith(QString::fromStdString(expected)))
        << shown[0].prompt.toStdString();
    EXPECT_TRUE(shown[0].prompt.contains(GetParam().fix)) << shown[0].prompt.toStdString();
    EXPECT_TRUE(shown[0].prompt.contains("«" + QDir::toNativeSeparators(QDir::currentPath()) + "»"));
    EXPECT_EQ(shown[0].title, "Тест по биологии");
    EXPECT_EQ(program.form2(), nullptr) << "no welcome window is made";
}

const RefusedLogCase kRefusedLogs[] = {
    {"Folder", [](const std::filesystem::path &log) { std::filesystem::create_directory(log); },
        "положите на его место обычный пустой файл t2.txt"},
// Windows lets only administrators make symbolic links (and Wine none).
#ifndef _WIN32
    {"LinkToAnotherFile",
        [](const std::filesystem::path &log) {
            tests::writeBytes(log.parent_path() / "other.txt", "");
            std::filesystem::create_symlink("other.txt", log);
        },
        "удалите ссылку"},
#endif
};

INSTANTIATE_TEST_SUITE_P(Logs, RefusedLog, ::testing::ValuesIn(kRefusedLogs), kit::tests::ParamName());

struct LockedLogCase : kit::tests::NamedCase
{
    QStringList signIn;
    int rightAnswers;
    const char *grade;
    QStringList shownEntries; // the name, the class and the percentage as the message gives them
};

class LockedLog : public ::testing::TestWithParam<LockedLogCase>
{
};

// A log that another program keeps locked when the result comes is waited
// for, then the failure is said: the grade stays on screen, and the message
// says whose result was lost and what it was, so that the teacher can write
// it down.
TEST_P(LockedLog, IsReportedWithTheResultAndTheGradeStays)
{
    using namespace std::chrono_literals;
    const LockedLogCase &c = GetParam();
    TestProgram program(c.signIn, tests::standardQuestionFile(), 300ms);
    program.startTest();
    program.answer(1, 26, std::size_t(c.rightAnswers));
    program.choose(c.rightAnswers >= 27 ? tests::rightOption(27) : tests::wrongOption(27));
    program.dialogs.clear();

    std::promise<void> locked;
    std::promise<void> release;
    std::string logMessage;
    std::thread holder([&] {
        (void)tests::appendLocked("t2.txt", "", 5s, [&] {
            logMessage = ResultLog("t2.txt", 0ms).append("Петров Иван", "8А", 100).message();
            locked.set_value();
            release.get_future().wait();
        });
    });
    locked.get_future().wait();
    program.pressResult();
    release.set_value();
    holder.join();

    ASSERT_NE(logMessage.find("открыт в другой программе"), std::string::npos) << logMessage;
    const QStringList prompts = program.dialogs.messagePrompts();
    ASSERT_EQ(prompts.size(), 3) << "the verdict, the count, then the failure";
    EXPECT_TRUE(prompts[2].startsWith(QString::fromStdString(logMessage))) << prompts[2].toStdString();
    const QStringList lines = prompts[2].split('\n');
    for (const QString &entry : c.shownEntries)
        EXPECT_TRUE(lines.contains(entry)) << "no line «" << entry.toStdString() << "» in\n"
                                           << prompts[2].toStdString();
    EXPECT_EQ(program.dialogs.shown().back().title, "Тест по биологии");
    EXPECT_EQ(program.label1()->text(), c.grade);
    EXPECT_TRUE(program.form1->isVisible());
    EXPECT_EQ(tests::readBytes(program.folder / "t2.txt"), "");
}

INSTANTIATE_TEST_SUITE_P(Results, LockedLog,
    ::testing::Values(LockedLogCase{"AllRight", {"Петров Иван", "8А"}, 27, "Отлично ",
                          {"фамилия и имя: Петров Иван", "класс: 8А", "процент верных ответов: 100"}},
        LockedLogCase{"TwentyRight", {"Сидорова Анна", "7Б"}, 20, "Хорошо",
            {"фамилия и имя: Сидорова Анна", "класс: 7Б", "процент верных ответов: 74"}},
        LockedLogCase{"SignInCancelled", {"", ""}, 0, "Неудовлетворительно",
            {"фамилия и имя: не указано", "класс: не указано", "процент верных ответов: 0"}}),
    kit::tests::ParamName());

// The record is written but the detail journal cannot get its line: the
// grade stays, and after the count the teacher is told what is missing.
TEST(JournalFailure, IsSaidAfterTheResultWithTheRecordWritten)
{
    TestProgram program({"Петров Иван", "8А"}, tests::standardQuestionFile(), std::chrono::seconds(5),
        [](const tests::WorkingFolder &folder) {
            std::filesystem::create_directory(folder / "t2-details.csv");
        });
    program.startTest();
    program.answer(1, 26, 26);
    program.choose(tests::rightOption(27));
    program.dialogs.clear();
    program.pressResult();

    const QStringList prompts = program.dialogs.messagePrompts();
    ASSERT_EQ(prompts.size(), 3) << "the verdict, the count, then the journal";
    EXPECT_EQ(prompts[1], "27");
    EXPECT_TRUE(prompts[2].startsWith("Результат записан в журнал класса t2.txt."))
        << prompts[2].toStdString();
    EXPECT_TRUE(prompts[2].contains("t2-details.csv")) << prompts[2].toStdString();
    EXPECT_EQ(program.dialogs.shown().back().title, "Тест по биологии");
    EXPECT_EQ(program.label1()->text(), "Отлично ");
    EXPECT_FALSE(tests::noRecordIn(program.folder / "t2.txt"));
}

// A keeper that cannot be started is said, in Russian, before the sign-in,
// and the program ends with no window left.
TEST(MissingKeeper, IsSaidBeforeTheSignInAndTheProgramEnds)
{
    tests::WorkingFolder folder;
    tests::writeBytes(folder / "t1.txt", tests::standardQuestionFile());
    kit::tests::ScriptedDialogs dialogs;
    dialogs.typeInputs({"Петров Иван", "8А"});
    TestWindow form1(KeeperClient::start(folder / "test-keeper"));

    EXPECT_FALSE(kit::Application::Testing::launch(form1));
    EXPECT_FALSE(anyWindowVisible());
    const auto &shown = dialogs.shown();
    ASSERT_EQ(shown.size(), 1u) << "the message alone, before the sign-in";
    EXPECT_TRUE(shown[0].prompt.contains("Программу проверки ответов")) << shown[0].prompt.toStdString();
    EXPECT_TRUE(shown[0].prompt.contains("не удаётся запустить")) << shown[0].prompt.toStdString();
    EXPECT_EQ(shown[0].title, "Тест по биологии");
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
    EXPECT_TRUE(tests::noRecordIn(program.folder / "t2.txt"));
}

} // namespace
} // namespace biotest
