// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "test_window.h"

#include "biotest/grading.h"
#include "biotest/test_run.h"

#include "welcome_window.h"
#include "window_layout.h"

#include "platform/application.h"
#include "platform/buttons.h"
#include "platform/dialogs.h"
#include "platform/fonts.h"
#include "platform/fromutf8.h"
#include "platform/label.h"
#include "platform/messageaccessible.h"
#include "platform/stacking.h"
#include "platform/taborder.h"

#include <QAction>
#include <QDir>

namespace biotest {

namespace {

QString programTitle()
{
    return kit::fromUtf8(testWindowLayout().caption);
}

QString currentFolder()
{
    return QDir::toNativeSeparators(QDir::currentPath());
}

// The refusal of the question file, with the folder it was looked for in.
QString questionFileRefusal(const std::string &refusal)
{
    return kit::fromUtf8(refusal)
        + QStringLiteral("\n\nПапка, в которой программа ищет файл: «%1».").arg(currentFolder());
}

// The refusal of the result log, with the folder it is in.
QString logRefusal(const std::string &refusal)
{
    return kit::fromUtf8(refusal) + QStringLiteral("\n\nФайл лежит в папке «%1».").arg(currentFolder());
}

// The lines of the question file that were cut, with the folder that holds it.
QString cutLinesNotice(const std::string &notice)
{
    return kit::fromUtf8(notice) + QStringLiteral("\n\nФайл лежит в папке «%1».").arg(currentFolder());
}

// A line the detail journal could not get beside a written record.
QString journalFailure(const std::string &why)
{
    return QStringLiteral("Результат записан в журнал класса t2.txt. Учителю: ") + kit::fromUtf8(why)
        + QStringLiteral("\n\nФайл лежит в папке «%1».").arg(currentFolder());
}

// A result the log could not keep, for the teacher to write down.
QString unsavedResult(
    const std::string &why, const std::string &studentName, const std::string &className, int percentage)
{
    const auto entry = [](const std::string &typed) {
        return typed.empty() ? QStringLiteral("не указано") : kit::fromUtf8(typed);
    };
    return kit::fromUtf8(why)
        + QStringLiteral("\n\nЗапишите результат:\nфамилия и имя: %1\nкласс: %2\nпроцент верных ответов: %3")
              .arg(entry(studentName), entry(className), QString::number(percentage));
}

} // namespace

TestWindow::TestWindow(KeeperClient keeper)
    : kit::Window(kit::fromUtf8(testWindowLayout().name), programTitle(), testWindowLayout().width,
        testWindowLayout().height)
    , m_keeper(std::move(keeper))
{
    const WindowLayout &layout = testWindowLayout();
    setBackgroundColour(layout.background);
    setFrameless();
    QAction *exitCommand = addMenuCommand(QStringLiteral("MnEx"), QStringLiteral("Выход"));

    m_resultButton =
        laidOut(layout, new kit::CommandButton(client(), QStringLiteral("Command3")))->visible(false);
    m_nextButton = laidOut(layout, new kit::CommandButton(client(), QStringLiteral("Command2")));
    m_answerFrame = laidOut(layout, new kit::Frame(client(), QStringLiteral("Frame1")));
    for (int i = 0; i < 4; ++i) {
        m_answers[i] =
            laidOut(layout, new kit::OptionButton(m_answerFrame, QStringLiteral("Option1(%1)").arg(i)));
        connect(m_answers[i], &kit::OptionButton::clicked, this, [this] { enableNext(); });
    }
    m_questionLine = laidOut(layout, new kit::Label(client(), QStringLiteral("Label1")))
                         ->align(Qt::AlignHCenter | Qt::AlignTop);
    // The question holds the focus between answers (focusTheQuestion); Tab
    // passes it by.
    m_questionLine->setFocusPolicy(Qt::ClickFocus);

    kit::stackTopmostFirst({m_resultButton, m_nextButton, m_answerFrame, m_questionLine});
    kit::stackTopmostFirst({m_answers[3], m_answers[2], m_answers[1], m_answers[0]});

    kit::setTabOrder({m_questionLine, m_answerFrame, m_answers[0], m_nextButton, m_resultButton, m_answers[1],
        m_answers[2], m_answers[3]});

    connect(m_nextButton, &kit::CommandButton::clicked, this, [this] { showNextQuestion(); });
    connect(m_resultButton, &kit::CommandButton::clicked, this, [this] { showResult(); });
    connect(exitCommand, &QAction::triggered, this, [] { kit::Application::endProgram(); });
}

TestWindow::~TestWindow() = default;

void TestWindow::onLoad()
{
    const std::optional<keeper::Ready> ready = m_keeper.ready();
    if (!ready) {
        endForTheKeeper();
        return;
    }
    // A file that cannot carry a whole test is refused before anything
    // starts, so that no pupil signs in to a test that cannot run.
    if (ready->files == keeper::FilesState::QuestionsRefused) {
        kit::messageBox(questionFileRefusal(ready->refusal), programTitle(), this);
        kit::Application::endProgram();
        return;
    }
    // So is a log the record could not be appended to: the pupil would work
    // through the whole test for nothing.
    if (ready->files == keeper::FilesState::LogRefused) {
        kit::messageBox(logRefusal(ready->refusal), programTitle(), this);
        kit::Application::endProgram();
        return;
    }
    // A line too long for a question is cut, and the teacher is told so;
    // the test goes on.
    if (!ready->cutLinesNotice.empty())
        kit::messageBox(cutLinesNotice(ready->cutLinesNotice), programTitle(), this);

    m_welcomeWindow = std::make_unique<WelcomeWindow>(*this);
    m_welcomeWindow->showWindow();

    m_studentName = keeper::fittingAText(kit::inputBox(
        QStringLiteral("Введите Вашу фамилию и имя"), QStringLiteral("Регистрация"), m_welcomeWindow.get())
                                             .toStdString());
    m_className = keeper::fittingAText(
        kit::inputBox(QStringLiteral("Введите класс"), QStringLiteral("Регистрация"), m_welcomeWindow.get())
            .toStdString());

    clearAllOptions();
    const std::optional<keeper::Question> first = m_keeper.signIn(m_studentName, m_className);
    if (!first) {
        endForTheKeeper();
        return;
    }
    showQuestion(*first);
    m_nextButton->setEnabled(false);
    focusTheQuestion();
}

void TestWindow::enableNext()
{
    m_nextButton->setEnabled(true);
}

void TestWindow::showNextQuestion()
{
    m_answerFrame->background(m_frameColours.next());
    m_nextButton->setEnabled(false);
    if (!judgeAnswer())
        return;
    const std::optional<keeper::Question> next = m_keeper.next();
    if (!next) {
        endForTheKeeper();
        return;
    }
    showQuestion(*next);
    if (next->last) {
        m_nextButton->setVisible(false);
        m_resultButton->setVisible(true);
    }
    focusTheQuestion();
}

void TestWindow::showResult()
{
    if (!judgeAnswer())
        return;
    // The keeper closes the question file, grades the run and appends the
    // record; the window shows the count and the grade as before.
    const std::optional<keeper::Result> result = m_keeper.finish();
    if (!result) {
        endForTheKeeper();
        return;
    }
    m_resultButton->setVisible(false);
    m_answerFrame->setVisible(false);
    focusTheQuestion();
    {
        const kit::PlainMessages plainly;
        kit::messageBox(int(result->correctCount), QStringLiteral("Количество правильных ответов"), this);
    }
    m_questionLine->caption(kit::fromUtf8(result->grade));
    m_questionLine->setAccessibleName(QString::fromStdString(gradeSpoken(result->percentage)));
    setAccessibleName(QStringLiteral("Тест окончен"));
    // The grade stays on screen either way; a record that could not be
    // written is said so, never passed over.
    if (!result->logged)
        kit::messageBox(unsavedResult(result->logMessage, m_studentName, m_className, result->percentage),
            programTitle(), this);
    // The record is in t2.txt; the teacher is told that its details are not.
    if (!result->journalMessage.empty())
        kit::messageBox(journalFailure(result->journalMessage), programTitle(), this);
}

bool TestWindow::judgeAnswer()
{
    const std::optional<std::uint8_t> selected = selectedOption();
    const std::optional<keeper::Judged> judged = m_keeper.answer(m_questionOnScreen, selected);
    if (!judged) {
        endForTheKeeper();
        return false;
    }
    // A verdict is heard as the answer it is, not as an alarm.
    const kit::PlainMessages plainly;
    if (judged->right && selected) {
        kit::messageBox(QStringLiteral("Правильно"), QString(), this);
        // Only the selected option can have been the right one.
        m_answers[*selected]->clearSelection();
    } else {
        kit::messageBox(QStringLiteral("Неправильно"), QString(), this);
        clearAllOptions();
    }
    return true;
}

void TestWindow::endForTheKeeper()
{
    kit::messageBox(kit::fromUtf8(m_keeper.failure()), programTitle(), this);
    kit::Application::endProgram();
}

void TestWindow::focusTheQuestion()
{
    // The focus leaves the answers: a stray key (a second Space on the
    // verdict box or on «Начать тест») lands on the question, where it
    // chooses nothing, and a screen reader reads the question (and at the
    // end the grade that replaces it). Tab leads on to the answers.
    m_questionLine->setFocus();
}

std::optional<std::uint8_t> TestWindow::selectedOption() const
{
    for (std::uint8_t i = 0; i < m_answers.size(); ++i)
        if (m_answers[i]->isChecked())
            return i;
    return std::nullopt;
}

void TestWindow::clearAllOptions()
{
    for (kit::OptionButton *option : m_answers)
        option->clearSelection();
}

void TestWindow::showQuestion(const keeper::Question &question)
{
    m_questionLine->caption(kit::fromUtf8(question.prompt));
    // A screen reader says the question once, as the window comes back with
    // it, after the question's number, which names the window in place of its
    // title: the title would be heard again after every verdict.
    m_questionOnScreen = question.number;
    const QString number =
        QStringLiteral("Вопрос %1 из %2").arg(int(m_questionOnScreen)).arg(int(TestRun::kQuestionCount));
    setAccessibleName(m_questionOnScreen == 1 ? programTitle() + QStringLiteral(". ") + number : number);
    m_answerFrame->setAccessibleName(QStringLiteral("Ответы"));
    for (std::size_t i = 0; i < m_answers.size(); ++i)
        m_answers[i]->caption(kit::fromUtf8(question.options[i]));
    // Each question is entered at its first option.
    m_answers[0]->takeTabStop();
}

} // namespace biotest
