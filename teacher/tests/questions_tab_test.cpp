// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The «Вопросы» tab: the sample shown as the test reads it, the test's own
// refusal and the warnings, editing through the controls, and saving.

#include "questions_tab.h"
#include "questions_tab_testing.h"

#include "biotest/question_file.h"

#include "question_lines.h"
#include "temp_folder.h"
#include "testing/announcements.h"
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

// A paste cannot bring in what the file cannot hold as a line: line ends
// become blanks, control characters stay out.
TEST_F(QuestionsTabTest, APasteKeepsOutWhatTheTestRefuses)
{
    open(biotest::tests::joined(biotest::tests::linesOf(biotest::tests::madeUpRecords(27))));
    auto *option = child<QLineEdit>(QStringLiteral("optionLine1"));
    option->selectAll();
    option->insert(QStringLiteral("б) два\r\nответа\x01\x1B и\tтаб"));
    EXPECT_EQ(option->text(), QStringLiteral("б) два ответа и\tтаб"));
    EXPECT_EQ(tab.questions().questions[0].options[1], "б) два ответа и\tтаб");
}

// A line longer than the test reads is named in the verdict, and the save
// refuses it, naming it, before anything is written.
TEST_F(QuestionsTabTest, ALineThatWouldNotSurviveIsRefusedWithItsLine)
{
    const std::string before =
        biotest::tests::joined(biotest::tests::linesOf(biotest::tests::madeUpRecords(27)));
    open(before);
    auto *option = child<QLineEdit>(QStringLiteral("optionLine1"));
    option->selectAll();
    option->insert(QString(1001, QChar(0x436)));
    EXPECT_FALSE(tab.save());
    ASSERT_EQ(dialogs.messagePrompts().size(), 1);
    EXPECT_TRUE(
        dialogs.messagePrompts()[0].contains(QStringLiteral("Строка 3 (вопрос 1) не сохранится как есть")))
        << dialogs.messagePrompts()[0].toStdString();
    EXPECT_TRUE(verdict().startsWith(QStringLiteral("Эти вопросы не сохранить: Строка 3")))
        << verdict().toStdString();
    EXPECT_EQ(readBytes(file), before);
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

// Saving what the test would read otherwise than meant asks first, saying
// what goes wrong; «Нет» leaves the file as it was, «Да» saves.
struct MisreadCase
{
    const char *name;
    void (*change)(std::vector<std::string> &lines);
    const char *said;
};

class MisreadSaveTest
    : public QuestionsTabTest
    , public ::testing::WithParamInterface<MisreadCase>
{
};

TEST_P(MisreadSaveTest, AsksFirstAndSaysWhatGoesWrong)
{
    auto lines = biotest::tests::linesOf(biotest::tests::madeUpRecords(27));
    const std::string before = biotest::tests::joined(lines);
    GetParam().change(lines);
    open(biotest::tests::joined(lines));
    // The change is made through the editor, as a teacher would.
    ASSERT_TRUE(tab.questions().questions.size() >= 27);
    typeInto(child<QLineEdit>(QStringLiteral("optionLine0")), QStringLiteral("!"));

    writeBytes(file, before); // what a «Нет» must leave
    dialogs.answerYesNo({false, true});
    EXPECT_FALSE(tab.save());
    ASSERT_EQ(dialogs.yesNoPrompts().size(), 1);
    EXPECT_TRUE(dialogs.yesNoPrompts()[0].contains(QString::fromUtf8(GetParam().said)))
        << dialogs.yesNoPrompts()[0].toStdString();
    EXPECT_TRUE(dialogs.yesNoPrompts()[0].endsWith(QStringLiteral("Всё равно сохранить?")));
    EXPECT_EQ(readBytes(file), before);
    EXPECT_EQ(kit::tests::lastAnnouncement(&tab), QStringLiteral("Вопросы не сохранены."));

    EXPECT_TRUE(tab.save());
    EXPECT_EQ(dialogs.yesNoPrompts().size(), 2);
    EXPECT_NE(readBytes(file), before);
}

const MisreadCase kMisreadCases[] = {
    {"EmptyQuestion", [](std::vector<std::string> &l) { l[6] = ""; }, "строка 7: Вопрос 2 пуст."},
    {"EmptyOption", [](std::vector<std::string> &l) { l[3] = " "; }, "строка 4: Вопрос 1: вариант 3 пуст."},
    // Question 1's right option is its fourth (madeUpRecord: 3 * 1 % 4).
    {"EmptiedRightOption", [](std::vector<std::string> &l) { l[4] = ""; },
        "строка 5: Вопрос 1: вариант 4 пуст, а он отмечен правильным."},
    {"A28thQuestion",
        [](std::vector<std::string> &l) {
            const auto more = biotest::tests::linesOf(biotest::tests::madeUpRecord(28));
            l.insert(l.end(), more.begin(), more.end());
        },
        "строка 163: Строки 163–168 тест не читает"},
};

INSTANTIATE_TEST_SUITE_P(Sets, MisreadSaveTest, ::testing::ValuesIn(kMisreadCases),
    [](const ::testing::TestParamInfo<MisreadCase> &info) { return std::string(info.param.name); });

// A line of the file longer than the test reads is held cut: the warnings
// say so, and a save asks first, since it keeps only the start.
TEST_F(QuestionsTabTest, ALineCutWhenReadIsNamedAndItsSaveAsked)
{
    auto lines = biotest::tests::linesOf(biotest::tests::madeUpRecords(27));
    lines[7] = std::string(3000, 'a'); // question 2's first option
    const std::string before = biotest::tests::joined(lines);
    open(before);
    EXPECT_TRUE(
        warnings().contains(QStringLiteral("Строка 8: в файле она длиннее 1000 знаков; тест показывает "
                                           "только первые 1000, и сохранятся только они.")))
        << warnings().join('\n').toStdString();
    dialogs.answerYesNo({false});
    EXPECT_FALSE(tab.save());
    ASSERT_EQ(dialogs.yesNoPrompts().size(), 1);
    EXPECT_TRUE(
        dialogs.yesNoPrompts()[0].contains(QStringLiteral("строка 8: в файле она длиннее 1000 знаков")))
        << dialogs.yesNoPrompts()[0].toStdString();
    EXPECT_EQ(readBytes(file), before);
}

// «Добавить» puts the new question at the end, whatever is shown;
// «Вставить» puts it after the one shown.
TEST_F(QuestionsTabTest, AddGoesToTheEndAndInsertAfterTheQuestionShown)
{
    open(biotest::tests::joined(biotest::tests::linesOf(biotest::tests::madeUpRecords(27))));
    auto *list = child<QListWidget>(QStringLiteral("questionList"));
    list->setCurrentRow(1);
    QTest::mouseClick(child<QPushButton>(QStringLiteral("addQuestionButton")), Qt::LeftButton);
    ASSERT_EQ(tab.questions().questions.size(), 28u);
    EXPECT_EQ(list->currentRow(), 27);
    EXPECT_EQ(tab.questions().questions[27].prompt, "");
    EXPECT_EQ(tab.questions().questions[2].prompt, biotest::tests::madeUpRecord(3).prompt);
    EXPECT_EQ(kit::tests::lastAnnouncement(&tab), QStringLiteral("Добавлен вопрос 28, в конце списка."));

    list->setCurrentRow(1);
    QTest::mouseClick(child<QPushButton>(QStringLiteral("insertQuestionButton")), Qt::LeftButton);
    ASSERT_EQ(tab.questions().questions.size(), 29u);
    EXPECT_EQ(list->currentRow(), 2);
    EXPECT_EQ(tab.questions().questions[2].prompt, "");
    EXPECT_EQ(tab.questions().questions[3].prompt, biotest::tests::madeUpRecord(3).prompt);
}

// Ctrl+Z, wherever the focus is in the editor, brings a deleted question
// back in its place, and a run of typing goes back in one step; each is said,
// with what the test would say now.
TEST_F(QuestionsTabTest, UndoBringsBackADeletedQuestionFromAnywhereInTheEditor)
{
    open(biotest::tests::joined(biotest::tests::linesOf(biotest::tests::madeUpRecords(27))));
    tab.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&tab));
    const teacher::QuestionSet before = tab.questions();
    auto *list = child<QListWidget>(QStringLiteral("questionList"));
    list->setCurrentRow(2);
    QTest::mouseClick(child<QPushButton>(QStringLiteral("removeQuestionButton")), Qt::LeftButton);
    ASSERT_EQ(tab.questions().questions.size(), 26u);
    const QString refused = QStringLiteral(" Тест откажется начинать: ");
    EXPECT_TRUE(kit::tests::lastAnnouncement(&tab).startsWith(
        QStringLiteral("Вопрос 3 удалён. Вернуть его: Ctrl+Z.") + refused))
        << kit::tests::lastAnnouncement(&tab).toStdString();

    auto *prompt = child<QLineEdit>(QStringLiteral("promptLine"));
    prompt->setFocus();
    typeInto(prompt, QStringLiteral("абв"));
    QTest::keyClick(prompt, Qt::Key_Z, Qt::ControlModifier); // the typing, in one step
    EXPECT_EQ(tab.questions().questions.size(), 26u);
    EXPECT_EQ(tab.questions().questions[2].prompt, before.questions[3].prompt);
    QTest::keyClick(prompt, Qt::Key_Z, Qt::ControlModifier); // the deletion
    EXPECT_EQ(tab.questions().lines(), before.lines());
    EXPECT_EQ(list->currentRow(), 2);
    EXPECT_EQ(prompt->text(), QString::fromStdString(before.questions[2].prompt));
    EXPECT_EQ(kit::tests::lastAnnouncement(&tab),
        QStringLiteral("Отменено: удаление вопроса 3. Тест примет эти вопросы."));

    QTest::keyClick(list, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(tab.questions().questions.size(), 26u);
    EXPECT_TRUE(kit::tests::lastAnnouncement(&tab).startsWith(
        QStringLiteral("Повторено: удаление вопроса 3.") + refused))
        << kit::tests::lastAnnouncement(&tab).toStdString();
}

// A save and a refused save are said, and the verdict is reached by Tab.
TEST_F(QuestionsTabTest, SavesAndRefusalsAreSaidAndTheVerdictIsReachedByTab)
{
    open(biotest::tests::joined(biotest::tests::linesOf(biotest::tests::madeUpRecords(27))));
    typeInto(child<QLineEdit>(QStringLiteral("optionLine1")), QStringLiteral("!"));
    ASSERT_TRUE(tab.save());
    EXPECT_EQ(
        kit::tests::lastAnnouncement(&tab), QStringLiteral("Вопросы сохранены; прежний файл — t1.bak."));

    QTest::mouseClick(child<QPushButton>(QStringLiteral("removeQuestionButton")), Qt::LeftButton);
    EXPECT_FALSE(tab.save());
    EXPECT_TRUE(kit::tests::lastAnnouncement(&tab).startsWith(QStringLiteral("Не сохранено. ")));
    EXPECT_TRUE(kit::tests::lastAnnouncement(&tab).contains(QStringLiteral("здесь файл кончается")));

    tab.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&tab));
    auto *verdictLabel = child<QLabel>(QStringLiteral("verdictLabel"));
    child<QPushButton>(QStringLiteral("saveButton"))->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), verdictLabel);
}

} // namespace
