// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The teacher's window: the question editor built once the journal is on
// the screen, and another folder opened on both tabs or on neither.

#include "questions_tab.h"
#include "questions_tab_testing.h"
#include "results_tab.h"
#include "teacher_window.h"
#include "teacher_window_testing.h"

#include "biotest/test_folder.h"

#include "temp_folder.h"
#include "testing/param_name.h"
#include "testing/qt_printers.h"
#include "testing/scripted_dialogs.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSettings>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using biotest::tests::readBytes;
using biotest::tests::TempFolder;
using biotest::tests::writeBytes;

// Drives a real teacher's window over two temporary folders, each holding the sample questions and
// an empty t2.txt. The fixture opens the first folder before the window is shown; a test then
// calls shown(), since the question editor does not exist until some time after that. Widgets are
// reached through their object names, and results are read from their text, the files on disk and
// the remembered folder setting. That setting outlives the process, so it is saved before the
// window exists and put back after it is gone.
QString pathText(const std::filesystem::path &path)
{
    return QString::fromStdString(path.u8string());
}

// The teacher's settings, in a file of the test's own: nothing a person
// or another test keeps is read or changed.
class OwnSettings
{
public:
    OwnSettings()
        : m_settings(pathText(m_folder / "teacher.ini"), QSettings::IniFormat)
    {
    }
    QSettings &store() { return m_settings; }
    QString rememberedFolder() const { return m_settings.value(QStringLiteral("folder")).toString(); }

private:
    TempFolder m_folder;
    QSettings m_settings;
};

class TeacherWindowTest : public ::testing::Test
{
protected:
    TeacherWindowTest()
    {
        for (const TempFolder *folder : {&first, &second}) {
            writeBytes(*folder / "t1.txt", readBytes(BIOTEST_SAMPLE_FILE));
            writeBytes(*folder / "t2.txt", "");
        }
        window.openFolder(first.path());
    }

    // Shows the window and waits for the question editor.
    teacher::QuestionsTab *shown()
    {
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        EXPECT_TRUE(QTest::qWaitFor(
            [this] { return teacher::TeacherWindow::Testing::questionsTab(window) != nullptr; }));
        return teacher::TeacherWindow::Testing::questionsTab(window);
    }

    template<class Widget>
    Widget *child(const QString &name) const
    {
        auto *widget = window.findChild<Widget *>(name);
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }

    QString resultsFolder() const { return child<QLineEdit>(QStringLiteral("folderLine"))->text(); }
    QString questionFile() const { return child<QLabel>(QStringLiteral("questionFileLabel"))->text(); }
    // A null name makes findChild match by type alone, so this takes the tab widget whatever it is
    // called; index 1 is the questions tab.
    void showQuestions() const { child<QTabWidget>(QString())->setCurrentIndex(1); }

    OwnSettings settings;
    TempFolder first;
    TempFolder second;
    teacher::TeacherWindow window{settings.store()};
};

TEST_F(TeacherWindowTest, TheEditorIsBuiltAfterTheFirstPaintAndReadsTheOpenFolder)
{
    EXPECT_EQ(teacher::TeacherWindow::Testing::questionsTab(window), nullptr)
        << "built before the window is on the screen";
    teacher::QuestionsTab *questions = shown();
    ASSERT_NE(questions, nullptr);
    EXPECT_TRUE(questionFile().endsWith(pathText(first / "t1.txt"))) << questionFile().toStdString();
    EXPECT_TRUE(questions->questions().questions.empty()) << "read though hidden";

    showQuestions();
    EXPECT_EQ(child<QListWidget>(QStringLiteral("questionList"))->count(), 27);
}

struct LeavingEdits : kit::tests::NamedCase
{
    kit::UnsavedChanges answer;
    bool moves;
    bool firstFileSaved;
};

class FolderChosenWithEdits
    : public TeacherWindowTest
    , public ::testing::WithParamInterface<LeavingEdits>
{
};

// Another folder chosen while the questions are edited: the edits are
// offered for saving, and both tabs move, or neither when the teacher cancels.
TEST_P(FolderChosenWithEdits, BothTabsMoveOrNeither)
{
    const LeavingEdits &c = GetParam();
    shown();
    showQuestions();
    auto *prompt = child<QLineEdit>(QStringLiteral("promptLine"));
    QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("X"));
    QApplication::sendEvent(prompt, &press);
    const QString edited = prompt->text();
    ASSERT_TRUE(teacher::QuestionsTab::Testing::hasUnsavedEdits(
        *teacher::TeacherWindow::Testing::questionsTab(window)));
    const std::string firstBytes = readBytes(first / "t1.txt");

    kit::tests::ScriptedDialogs dialogs;
    dialogs.answerUnsavedChanges({c.answer});
    Q_EMIT teacher::TeacherWindow::Testing::resultsTab(window)->folderChosen(pathText(second.path()));

    ASSERT_FALSE(dialogs.shown().empty());
    EXPECT_EQ(dialogs.shown().front().kind, kit::tests::ScriptedDialogs::Shown::UnsavedChanges);
    EXPECT_EQ(
        dialogs.shown().front().prompt, QStringLiteral("Вопросы изменены и не сохранены. Сохранить их?"));
    const TempFolder &expected = c.moves ? second : first;
    EXPECT_EQ(resultsFolder(), pathText(expected.path()));
    EXPECT_TRUE(questionFile().endsWith(pathText(expected / "t1.txt"))) << questionFile().toStdString();
    EXPECT_EQ(prompt->text() == edited, !c.moves);
    EXPECT_EQ(readBytes(first / "t1.txt") != firstBytes, c.firstFileSaved);
    EXPECT_EQ(settings.rememberedFolder() == pathText(second.path()), c.moves);
}

INSTANTIATE_TEST_SUITE_P(Answers, FolderChosenWithEdits,
    ::testing::Values(LeavingEdits{{"Save"}, kit::UnsavedChanges::Save, true, true},
        LeavingEdits{{"Discard"}, kit::UnsavedChanges::Discard, true, false},
        LeavingEdits{{"Cancel"}, kit::UnsavedChanges::Cancel, false, false}),
    kit::tests::ParamName());

// A setting file the test refuses is said at start in the test's own words,
// over the window; a usable one says nothing.
TEST_F(TeacherWindowTest, SaysWhenTheTestsSettingFileIsRefused)
{
    shown();
    TempFolder etc;
    const std::filesystem::path setting = etc / "test.conf";
    kit::tests::ScriptedDialogs dialogs;
    writeBytes(setting, "# кабинет\rfolder=/mnt/klass\r");
    window.tellIfSettingRefused(setting);
    EXPECT_TRUE(dialogs.shown().empty()) << "a usable setting refused";

    writeBytes(setting, "папка /mnt/klass\n");
    window.tellIfSettingRefused(setting);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    const std::string testSays = biotest::enterTestFolder(setting, etc.path()).message();
    ASSERT_FALSE(testSays.empty());
    EXPECT_EQ(dialogs.shown().front().prompt,
        QString::fromStdString(testSays)
            + QStringLiteral(" Пока файл не исправлен, тест по биологии на этом компьютере не начнётся."));
    EXPECT_EQ(dialogs.shown().front().window, &window);
}

// The folder opened at start: the one named on the command line before the
// one remembered, and the remembered one before the computer's test folder.
TEST(StartFolder, TheCommandLineBeforeTheRememberedFolder)
{
    OwnSettings settings;
    TempFolder named;
    TempFolder remembered;
    settings.store().setValue(QStringLiteral("folder"), pathText(remembered.path()));
    EXPECT_EQ(teacher::startFolder(QString(), settings.store()), remembered.path());
    EXPECT_EQ(teacher::startFolder(pathText(named.path()), settings.store()), named.path());
}

} // namespace
