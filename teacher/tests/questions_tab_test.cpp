// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The «Вопросы» tab: the sample shown as the test reads it, the test's own
// refusal and the warnings, editing through the controls, and saving.

#include "questions_tab.h"
#include "questions_tab_testing.h"

#include "biotest/question_file.h"

#include "question_lines.h"
#include "temp_folder.h"
#include "testing/qt_printers.h"
#include "testing/scripted_dialogs.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using biotest::tests::readBytes;
using biotest::tests::TempFolder;
using biotest::tests::writeBytes;

// Types text as key presses that carry their characters; QTest's own
// typing knows only Latin letters.
void typeInto(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
    }
}

class QuestionsTabTest : public ::testing::Test
{
protected:
    void open(const std::string &bytes)
    {
        writeBytes(file, bytes);
        tab.openFolder();
        tab.show();
    }

    template<class Widget>
    Widget *child(const QString &name) const
    {
        auto *widget = tab.findChild<Widget *>(name);
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }

    QString verdict() const { return child<QLabel>(QStringLiteral("verdictLabel"))->text(); }

    QStringList warnings() const
    {
        QStringList texts;
        auto *list = child<QListWidget>(QStringLiteral("warningList"));
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
        return texts;
    }

    TempFolder folder;
    std::filesystem::path file = folder / "t1.txt";
    kit::tests::ScriptedDialogs dialogs;
    teacher::QuestionsTab tab{folder.path()};
};

TEST_F(QuestionsTabTest, ShowsTheSampleAsTheTestReadsIt)
{
    open(readBytes(BIOTEST_SAMPLE_FILE));
    biotest::QuestionFile test(file);
    ASSERT_TRUE(test.open());
    const biotest::QuestionRecord first = test.readRecord();

    auto *list = child<QListWidget>(QStringLiteral("questionList"));
    EXPECT_EQ(list->count(), 27);
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_EQ(child<QLineEdit>(QStringLiteral("promptLine"))->text(), QString::fromStdString(first.prompt));
    for (int o = 0; o < 4; ++o) {
        EXPECT_EQ(child<QLineEdit>(QStringLiteral("optionLine%1").arg(o))->text(),
            QString::fromStdString(first.options[static_cast<std::size_t>(o)]));
        EXPECT_EQ(
            child<QRadioButton>(QStringLiteral("rightChoice%1").arg(o))->isChecked(), o == first.rightIndex);
    }
    EXPECT_EQ(verdict(), QStringLiteral("Тест примет эти вопросы."));
    EXPECT_TRUE(warnings().isEmpty()) << warnings().join('\n').toStdString();
}

TEST_F(QuestionsTabTest, ShowsTheTestsOwnRefusalAndTheWarnings)
{
    auto lines = biotest::tests::linesOf(biotest::tests::madeUpRecords(27));
    lines[11] = "а) лишний ответ"; // question 2's right-option line holds text
    lines[29] = "7"; // question 5's right option is out of range
    open(biotest::tests::joined(lines));
    biotest::QuestionFile test(file);
    const biotest::Status refusal = test.open();
    ASSERT_FALSE(refusal);
    EXPECT_EQ(
        verdict(), QStringLiteral("Тест откажется начинать: ") + QString::fromStdString(refusal.message()));
    EXPECT_TRUE(verdict().contains(QStringLiteral("строка 30"))) << verdict().toStdString();
    ASSERT_EQ(warnings().size(), 1);
    EXPECT_TRUE(
        warnings()[0].startsWith(QStringLiteral("Строка 12: Вопрос 2: в строке номера правильного ответа")))
        << warnings()[0].toStdString();
}

// Typing, choosing the right option and moving an option, then saving: the
// test reads the new file back with the changes, and t1.bak keeps the old one.
TEST_F(QuestionsTabTest, EditsThroughTheControlsAreSaved)
{
    const std::string before =
        biotest::tests::joined(biotest::tests::linesOf(biotest::tests::madeUpRecords(27)));
    open(before);
    child<QListWidget>(QStringLiteral("questionList"))->setCurrentRow(1);
    auto *prompt = child<QLineEdit>(QStringLiteral("promptLine"));
    prompt->selectAll();
    typeInto(prompt, QStringLiteral("Где у лягушки сердце?"));
    QTest::mouseClick(child<QRadioButton>(QStringLiteral("rightChoice0")), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(QStringLiteral("optionDown0")), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(QStringLiteral("saveButton")), Qt::LeftButton);
    EXPECT_TRUE(dialogs.messagePrompts().isEmpty()) << dialogs.messagePrompts().join('\n').toStdString();

    biotest::QuestionFile test(file);
    ASSERT_TRUE(test.open());
    test.readRecord();
    const biotest::QuestionRecord second = test.readRecord();
    EXPECT_EQ(second.prompt, "Где у лягушки сердце?");
    const auto made = biotest::tests::madeUpRecord(2);
    EXPECT_EQ(second.options[0], made.options[1]);
    EXPECT_EQ(second.options[1], made.options[0]);
    EXPECT_EQ(second.rightIndex, 1); // the right answer moved with its text
    EXPECT_EQ(readBytes(folder / "t1.bak"), before);
    EXPECT_FALSE(teacher::QuestionsTab::Testing::hasUnsavedEdits(tab));
}

// An edit marks the questions unsaved until they are saved, so that closing
// the window offers to save them.
TEST_F(QuestionsTabTest, AnEditStaysUnsavedUntilSaved)
{
    open(biotest::tests::joined(biotest::tests::linesOf(biotest::tests::madeUpRecords(27))));
    EXPECT_FALSE(teacher::QuestionsTab::Testing::hasUnsavedEdits(tab));
    EXPECT_TRUE(tab.mayLeaveEdits()); // nothing to ask
    typeInto(child<QLineEdit>(QStringLiteral("optionLine1")), QStringLiteral("!"));
    EXPECT_TRUE(teacher::QuestionsTab::Testing::hasUnsavedEdits(tab));
    ASSERT_TRUE(tab.save());
    EXPECT_FALSE(teacher::QuestionsTab::Testing::hasUnsavedEdits(tab));
}

TEST_F(QuestionsTabTest, AFileTheTestWouldRefuseIsNotSaved)
{
    const std::string before =
        biotest::tests::joined(biotest::tests::linesOf(biotest::tests::madeUpRecords(27)));
    open(before);
    QTest::mouseClick(child<QPushButton>(QStringLiteral("removeQuestionButton")), Qt::LeftButton);
    EXPECT_EQ(child<QListWidget>(QStringLiteral("questionList"))->count(), 26);
    EXPECT_FALSE(tab.save());
    ASSERT_EQ(dialogs.messagePrompts().size(), 1);
    EXPECT_TRUE(dialogs.messagePrompts()[0].contains(QStringLiteral("здесь файл кончается")))
        << dialogs.messagePrompts()[0].toStdString();
    EXPECT_EQ(readBytes(file), before);
    EXPECT_FALSE(std::filesystem::exists(folder / "t1.bak"));
}

// The editor by keyboard alone: Tab from the list reaches the question,
// each option with its right-answer mark, and the save; each has a name a
// screen reader says.
TEST_F(QuestionsTabTest, TheEditorIsReachedByTabAndItsFieldsHaveNames)
{
    open(readBytes(BIOTEST_SAMPLE_FILE));
    tab.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&tab));
    child<QListWidget>(QStringLiteral("questionList"))->setFocus();
    QStringList reached;
    for (int press = 0; press < 30; ++press) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached << QApplication::focusWidget()->objectName();
    }
    // In the order they are seen, the right-answer marks among them.
    const QStringList seen = {QStringLiteral("addQuestionButton"), QStringLiteral("promptLine"),
        QStringLiteral("optionLine0"), QStringLiteral("optionLine3"), QStringLiteral("warningList"),
        QStringLiteral("takeTestButton"), QStringLiteral("saveButton")};
    qsizetype from = 0;
    for (const QString &name : seen) {
        from = reached.indexOf(name, from);
        EXPECT_GE(from, 0) << name.toStdString() << " in order in " << reached.join(' ').toStdString();
        from = std::max<qsizetype>(from, 0);
    }
    EXPECT_FALSE(reached.filter(QStringLiteral("rightChoice")).isEmpty()) << reached.join(' ').toStdString();
    EXPECT_EQ(child<QLineEdit>(QStringLiteral("optionLine2"))->accessibleName(), QStringLiteral("Вариант 3"));
    EXPECT_EQ(child<QRadioButton>(QStringLiteral("rightChoice2"))->accessibleName(),
        QStringLiteral("Вариант 3 правильный"));
}

// Measured on the test window's own controls: a question of a few words
// fits, one of some hundred words does not, nor does a long option.
TEST_F(QuestionsTabTest, WarnsOfTextsTooLongForTheTestWindow)
{
    auto lines = biotest::tests::linesOf(biotest::tests::madeUpRecords(27));
    std::string longText;
    for (int i = 0; i < 60; ++i)
        longText += "лягушка ";
    lines[6] = longText; // question 2
    lines[9] = longText; // its third option
    open(biotest::tests::joined(lines));
    EXPECT_EQ(warnings(),
        (QStringList{QStringLiteral("Строка 7: Вопрос 2 не помещается целиком в окне теста."),
            QStringLiteral("Строка 10: Вопрос 2: вариант 3 не помещается целиком в окне теста.")}));
}

} // namespace
