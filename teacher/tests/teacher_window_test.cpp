// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The teacher's window: the question editor built once the journal is on
// the screen, and another folder opened on both tabs or on neither.

#include "questions_tab.h"
#include "questions_tab_testing.h"
#include "results_tab.h"
#include "teacher_window.h"
#include "teacher_window_testing.h"

#include "temp_folder.h"
#include "testing/param_name.h"
#include "testing/qt_printers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QSettings>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <optional>

namespace {

using biotest::tests::readBytes;
using biotest::tests::TempFolder;
using biotest::tests::writeBytes;

QString pathText(const std::filesystem::path &path)
{
    return QString::fromStdString(path.u8string());
}

// The folder the teacher's program remembers, put back as it was.
class RememberedFolderKept
{
public:
    RememberedFolderKept()
    {
        const QVariant value = settings().value(kKey);
        if (value.isValid())
            m_before = value.toString();
    }
    ~RememberedFolderKept()
    {
        QSettings restored = settings();
        if (m_before)
            restored.setValue(kKey, *m_before);
        else
            restored.remove(kKey);
    }
    QString now() const { return settings().value(kKey).toString(); }

private:
    static QSettings settings() { return QSettings(QStringLiteral("frogkit"), QStringLiteral("teacher")); }
    const QString kKey = QStringLiteral("folder");
    std::optional<QString> m_before;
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
    void showQuestions() const { child<QTabWidget>(QString())->setCurrentIndex(1); }

    RememberedFolderKept remembered;
    TempFolder first;
    TempFolder second;
    teacher::TeacherWindow window;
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
    QMessageBox::StandardButton answer;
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

    QString asked;
    QTimer::singleShot(0, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            asked = box->text();
            box->button(c.answer)->click();
        }
    });
    Q_EMIT teacher::TeacherWindow::Testing::resultsTab(window)->folderChosen(pathText(second.path()));

    EXPECT_EQ(asked, QStringLiteral("Вопросы изменены и не сохранены. Сохранить их?"));
    const TempFolder &expected = c.moves ? second : first;
    EXPECT_EQ(resultsFolder(), pathText(expected.path()));
    EXPECT_TRUE(questionFile().endsWith(pathText(expected / "t1.txt"))) << questionFile().toStdString();
    EXPECT_EQ(prompt->text() == edited, !c.moves);
    EXPECT_EQ(readBytes(first / "t1.txt") != firstBytes, c.firstFileSaved);
    EXPECT_EQ(remembered.now() == pathText(second.path()), c.moves);
}

INSTANTIATE_TEST_SUITE_P(Answers, FolderChosenWithEdits,
    ::testing::Values(LeavingEdits{{"Save"}, QMessageBox::Save, true, true},
        LeavingEdits{{"Discard"}, QMessageBox::Discard, true, false},
        LeavingEdits{{"Cancel"}, QMessageBox::Cancel, false, false}),
    kit::tests::ParamName());

} // namespace
