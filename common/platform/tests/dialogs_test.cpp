// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/dialogs.h"
#include "testing/param_name.h"
#include "testing/scripted_dialogs.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

// Checks the kit's message boxes, input boxes and questions in two ways. While a ScriptedDialogs
// object exists, calls are answered from queued replies and recorded, so a test can read back what
// was asked. Without one the real modal dialog opens and the call blocks until it is closed.
// whenShown must therefore come before such a call, since its callback is what inspects the dialog
// and ends it. Results are checked after the call returns, often with a flag that proves the
// callback ran.
TEST(ScriptedDialogs, AnswerInOrderAndRecordWhatWasShown)
{
    kit::tests::ScriptedDialogs dialogs;
    dialogs.typeInputs({"Иванова Мария", ""});
    EXPECT_EQ(kit::inputBox("Введите Вашу фамилию и имя", "Регистрация", nullptr), "Иванова Мария");
    EXPECT_EQ(kit::inputBox("Введите класс", "Регистрация", nullptr), "");
    kit::messageBox(20, "Количество правильных ответов", nullptr);
    // ASSERT rather than EXPECT, because the lines below index the list up to its third entry.
    ASSERT_EQ(dialogs.shown().size(), 3u);
    EXPECT_EQ(dialogs.shown()[1].prompt, "Введите класс");
    // Only the message box is listed here, not the two inputs, and its number 20 has become text.
    EXPECT_EQ(dialogs.messagePrompts(), QStringList{"20"});
    EXPECT_EQ(dialogs.shown()[2].title, "Количество правильных ответов");
}

// Runs `inspect` on the modal dialog once it stands, then lets `close` end it.
template<class Dialog, class Inspect>
void whenShown(Inspect inspect)
{
    // The zero timer fires only when an event loop runs, which is the dialog's own, once it is up.
    // `inspect` is copied because whenShown has returned by then; the test's locals that it refers
    // to are still alive, as the test is blocked in the dialog call.
    QTimer::singleShot(0, [inspect] {
        auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
        // A failed ASSERT leaves only this lambda, not the test, so callers set a flag in
        // `inspect` and check it afterwards.
        ASSERT_NE(dialog, nullptr);
        inspect(dialog);
    });
}

TEST(RealDialogs, TheMessageBoxHasTheInformationIconOneRussianButtonAndAnEmptyTitle)
{
    bool inspected = false;
    whenShown<QMessageBox>([&](QMessageBox *box) {
        EXPECT_EQ(box->icon(), QMessageBox::Information);
        EXPECT_EQ(box->text(), "Правильно");
        EXPECT_EQ(box->windowTitle(), "");
        // What the window system gets: a blank, which it cannot replace by the program's name.
        EXPECT_EQ(box->windowHandle()->title(), " ");
        const auto buttons = box->findChildren<QPushButton *>();
        // Leaves the callback before front() could be called on an empty list.
        ASSERT_EQ(buttons.size(), 1);
        EXPECT_EQ(buttons.front()->text(), "ОК");
        inspected = true;
        // Clicking the button ends the dialog, and only then does messageBox below return.
        buttons.front()->click();
    });
    kit::messageBox("Правильно", "", nullptr);
    EXPECT_TRUE(inspected);
}

// A count under a long title: the box is as wide as the title needs in a
// title bar, beside the window's buttons, not only as its one number.
TEST(RealDialogs, TheMessageBoxIsWideEnoughForItsTitle)
{
    const QString title = "Количество правильных ответов";
    bool inspected = false;
    whenShown<QMessageBox>([&](QMessageBox *box) {
        QFont titleFont = box->font();
        titleFont.setBold(true);
        // Allows for three title bar buttons, each taken to be as wide as the bar is high. The
        // prompt "20" alone would need far less width than this and the title.
        const int buttons = 3 * box->style()->pixelMetric(QStyle::PM_TitleBarHeight);
        EXPECT_GE(box->width(), QFontMetrics(titleFont).horizontalAdvance(title) + buttons);
        EXPECT_EQ(box->textFormat(), Qt::PlainText) << "the prompt is shown as it is";
        inspected = true;
        box->accept();
    });
    kit::messageBox(20, title, nullptr);
    EXPECT_TRUE(inspected);
}

TEST(RealDialogs, TheInputBoxGivesTheTypedTextOrNothingWhenCancelled)
{
    whenShown<QInputDialog>([](QInputDialog *dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Регистрация");
        EXPECT_EQ(dialog->labelText(), "Введите класс");
        EXPECT_EQ(dialog->okButtonText(), "ОК");
        EXPECT_EQ(dialog->cancelButtonText(), "Отмена");
        // Setting the field's text stands for typing, and accept() for pressing OK.
        dialog->findChild<QLineEdit *>()->setText("7 «Б»");
        dialog->accept();
    });
    EXPECT_EQ(kit::inputBox("Введите класс", "Регистрация", nullptr), "7 «Б»");

    whenShown<QInputDialog>([](QInputDialog *dialog) {
        // Text is entered before the cancel, so the empty result shows that reject() discards it,
        // not merely that nothing was typed.
        dialog->findChild<QLineEdit *>()->setText("набрано и отменено");
        dialog->reject();
    });
    EXPECT_EQ(kit::inputBox("Введите класс", "Регистрация", nullptr), "");
}

// Pairs a button with the answer it must give. The base comes first in aggregate initialisation,
// so each value opens with a nested brace for the name, as in UnsavedCase{{"Save"}, ...}.
struct UnsavedCase : kit::tests::NamedCase
{
    QMessageBox::StandardButton pressed;
    kit::UnsavedChanges answer;
};

class RealUnsavedChangesBox : public ::testing::TestWithParam<UnsavedCase>
{
};

// The question about unsaved changes: three Russian buttons, saving by
// default, and the button pressed is the answer.
TEST_P(RealUnsavedChangesBox, AnswersWithTheButtonPressed)
{
    const UnsavedCase c = GetParam();
    QWidget owner;
    owner.show();
    bool inspected = false;
    whenShown<QMessageBox>([&](QMessageBox *box) {
        EXPECT_EQ(box->parentWidget(), &owner);
        EXPECT_EQ(box->icon(), QMessageBox::Question);
        EXPECT_EQ(box->windowTitle(), "Вопросы теста");
        EXPECT_EQ(box->text(), "Сохранить?");
        EXPECT_EQ(box->textFormat(), Qt::PlainText);
        QStringList texts;
        // Buttons are looked up by their standard role, since their order in the row depends on
        // the platform. The & that marks a shortcut key is removed before the texts are compared.
        for (QMessageBox::StandardButton b : {QMessageBox::Save, QMessageBox::Discard, QMessageBox::Cancel})
            texts << box->button(b)->text().remove('&');
        EXPECT_EQ(texts, (QStringList{"Сохранить", "Отклонить", "Отмена"}));
        EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::Save));
        inspected = true;
        // Pressing the button itself, rather than closing the box with a result, puts the step
        // from button to answer under test.
        box->button(c.pressed)->click();
    });
    EXPECT_EQ(kit::askAboutUnsavedChanges("Сохранить?", "Вопросы теста", &owner), c.answer);
    EXPECT_TRUE(inspected);
}

INSTANTIATE_TEST_SUITE_P(Pressed, RealUnsavedChangesBox,
    ::testing::Values(UnsavedCase{{"Save"}, QMessageBox::Save, kit::UnsavedChanges::Save},
        UnsavedCase{{"Discard"}, QMessageBox::Discard, kit::UnsavedChanges::Discard},
        UnsavedCase{{"Cancel"}, QMessageBox::Cancel, kit::UnsavedChanges::Cancel}),
    kit::tests::ParamName());

// A box stands over the window of the widget it was asked from, and the
// window system is told so (its transient parent), whichever window is
// active; one asked before that window is on screen stands on its own.
TEST(RealDialogs, StandOverTheWindowTheyWereAskedFrom)
{
    QWidget asking;
    auto *field = new QLineEdit(&asking);
    QWidget other;
    asking.show();
    other.show();
    // The other window is made active, so a box that took the active window as its parent would
    // fail the checks below.
    other.activateWindow();

    QWidget *messageParent = nullptr;
    QWindow *messageTransient = nullptr;
    whenShown<QMessageBox>([&](QMessageBox *box) {
        // The pointers are copied out here and compared after the call, when the box itself is no
        // longer used.
        messageParent = box->parentWidget();
        messageTransient = box->windowHandle()->transientParent();
        box->accept();
    });
    // The call gets a field inside the window, yet the box must belong to the window, not to the
    // field.
    kit::messageBox("Правильно", "", field);
    EXPECT_EQ(messageParent, &asking);
    EXPECT_EQ(messageTransient, asking.windowHandle());

    QWidget *inputParent = nullptr;
    QWindow *inputTransient = nullptr;
    whenShown<QInputDialog>([&](QInputDialog *dialog) {
        inputParent = dialog->parentWidget();
        inputTransient = dialog->windowHandle()->transientParent();
        dialog->reject();
    });
    kit::inputBox("Введите класс", "Регистрация", &asking);
    EXPECT_EQ(inputParent, &asking);
    EXPECT_EQ(inputTransient, asking.windowHandle());

    asking.hide();
    // Starts as a window, not as null, so that the null expected at the end can only have been set
    // by the callback.
    QWidget *hiddenOwnersBox = &other;
    whenShown<QMessageBox>([&](QMessageBox *box) {
        hiddenOwnersBox = box->parentWidget();
        box->accept();
    });
    kit::messageBox("Файл вопросов не найден", "Тест по биологии", &asking);
    EXPECT_EQ(hiddenOwnersBox, nullptr);
}

TEST(ScriptedDialogs, TellTheWindowABoxWouldStandOver)
{
    kit::tests::ScriptedDialogs dialogs;
    QWidget window;
    auto *button = new QPushButton(&window);
    // Asked before show(), so this record has no window. The three later calls pass the same
    // button and must record the window around it.
    kit::messageBox("Правильно", "", button);
    window.show();
    kit::messageBox("Правильно", "", button);
    kit::inputBox("Введите класс", "Регистрация", button);
    kit::askAboutUnsavedChanges("Сохранить?", "Вопросы теста", button);
    ASSERT_EQ(dialogs.shown().size(), 4u);
    EXPECT_EQ(dialogs.shown()[0].window, nullptr) << "not yet on screen";
    // Starts at 1 because entry 0 was recorded while the window was hidden.
    for (std::size_t i = 1; i < 4; ++i)
        EXPECT_EQ(dialogs.shown()[i].window, &window) << i;
}

TEST(ScriptedDialogs, UnansweredQuestionsAboutUnsavedChangesCancel)
{
    kit::tests::ScriptedDialogs dialogs;
    // One answer is queued for two questions: the first takes it, and the second finds the queue
    // empty and gets Cancel.
    dialogs.answerUnsavedChanges({kit::UnsavedChanges::Discard});
    EXPECT_EQ(
        kit::askAboutUnsavedChanges("Сохранить?", "Вопросы теста", nullptr), kit::UnsavedChanges::Discard);
    EXPECT_EQ(
        kit::askAboutUnsavedChanges("Сохранить?", "Вопросы теста", nullptr), kit::UnsavedChanges::Cancel);
    // Questions are recorded whether or not an answer was queued for them.
    ASSERT_EQ(dialogs.shown().size(), 2u);
    EXPECT_EQ(dialogs.shown()[0].kind, kit::tests::ScriptedDialogs::Shown::UnsavedChanges);
    EXPECT_EQ(dialogs.shown()[0].title, "Вопросы теста");
}

// The yes-or-no question: «Да» and «Нет» in Russian, «Нет» (which changes
// nothing) the default, and true for «Да» alone.
TEST(RealDialogs, TheYesNoQuestionIsTrueForYesAloneAndSaysNoByDefault)
{
    QWidget owner;
    owner.show();
    for (const bool yes : {true, false}) {
        bool inspected = false;
        // Set anew in each pass, because the single-shot timer serves one dialog only.
        whenShown<QMessageBox>([&](QMessageBox *box) {
            EXPECT_EQ(box->parentWidget(), &owner);
            EXPECT_EQ(box->icon(), QMessageBox::Question);
            EXPECT_EQ(box->text(), "Всё равно сохранить?");
            EXPECT_EQ(box->textFormat(), Qt::PlainText);
            EXPECT_EQ(box->button(QMessageBox::Yes)->text(), "Да");
            EXPECT_EQ(box->button(QMessageBox::No)->text(), "Нет");
            EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No));
            inspected = true;
            box->button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
        });
        EXPECT_EQ(kit::askYesNo("Всё равно сохранить?", "Вопросы теста", &owner), yes);
        EXPECT_TRUE(inspected);
    }
}

TEST(ScriptedDialogs, UnansweredYesNoQuestionsSayNo)
{
    kit::tests::ScriptedDialogs dialogs;
    // The single answer goes to the first question; the second gets false, as if «Нет» had been
    // pressed.
    dialogs.answerYesNo({true});
    EXPECT_TRUE(kit::askYesNo("Сохранить?", "Вопросы теста", nullptr));
    EXPECT_FALSE(kit::askYesNo("Всё равно?", "Вопросы теста", nullptr));
    EXPECT_EQ(dialogs.yesNoPrompts(), (QStringList{"Сохранить?", "Всё равно?"}));
    EXPECT_EQ(dialogs.shown()[0].kind, kit::tests::ScriptedDialogs::Shown::YesNo);
}

} // namespace
