#include "test_window.h"

#include "welcome_window.h"

#include "platform/application.h"
#include "platform/buttons.h"
#include "platform/dialogs.h"
#include "platform/fonts.h"
#include "platform/fromutf8.h"
#include "platform/label.h"
#include "platform/stacking.h"

#include <QAction>
#include <QDir>

namespace biotest {

namespace {

const QString kProgramTitle = QStringLiteral("Тест по биологии");

constexpr kit::ColorRef kGreen = 0x0000C000;

QString currentFolder()
{
    return QDir::toNativeSeparators(QDir::currentPath());
}

// The refusal of the question file, with the folder it was looked for in.
QString questionFileRefusal(const Status &opened)
{
    return kit::fromUtf8(opened.message())
        + QStringLiteral("\n\nПапка, в которой программа ищет файл: «%1».").arg(currentFolder());
}

// The lines of the question file that were cut, with the folder that holds it.
QString cutLinesNotice(const QuestionFile &questions)
{
    return kit::fromUtf8(questions.cutLinesNotice())
        + QStringLiteral("\n\nФайл лежит в папке «%1».").arg(currentFolder());
}

// A result the log could not keep, for the teacher to write down.
QString unsavedResult(const Status &logged, const TestRun &run, int percentage)
{
    const auto entry = [](const std::string &typed) {
        return typed.empty() ? QStringLiteral("не указано") : kit::fromUtf8(typed);
    };
    return kit::fromUtf8(logged.message())
        + QStringLiteral("\n\nЗапишите результат:\nфамилия и имя: %1\nкласс: %2\nпроцент верных ответов: %3")
              .arg(entry(run.studentName()), entry(run.className()), QString::number(percentage));
}

} // namespace

TestWindow::TestWindow()
    : kit::Window("Form1", kProgramTitle, 7635, 6645)
{
    setBackgroundColour(kGreen);
    setFrameless();
    QAction *mnEx = addMenuCommand("MnEx", "Выход");

    const QFont answerFont = kit::kitFont(12, true, true);

    m_command3 = (new kit::CommandButton(client(), "Command3"))
                     ->caption("Результат")
                     ->at(6480, 3600, 975, 495)
                     ->background(0x00C0FFC0)
                     ->visible(false);
    m_command2 = (new kit::CommandButton(client(), "Command2"))
                     ->caption("Далее")
                     ->at(6480, 4080, 975, 495)
                     ->background(0x00C0FFC0);
    m_frame1 = (new kit::Frame(client(), "Frame1"))
                   ->caption("варианты ответа")
                   ->at(120, 1320, 6015, 4815)
                   ->background(kGreen)
                   ->textColour(kit::kSystemHighlight)
                   ->withFont(answerFont);

    constexpr std::array<kit::ColorRef, 4> optionColours{0x00C0FFFF, 0x0080FFFF, 0x0000FFFF, 0x0000C0C0};
    for (int i = 0; i < 4; ++i) {
        // The answers keep an option button's own text colour instead of
        // taking the frame's highlight colour.
        auto *option = (new kit::OptionButton(m_frame1, QStringLiteral("Option1(%1)").arg(i)))
                           ->at(120, 360 + i * 1080, 5655, 975)
                           ->background(optionColours[i])
                           ->textColour(kit::kSystemButtonText)
                           ->withFont(answerFont);
        connect(option, &kit::OptionButton::clicked, this, [this] { enableNext(); });
        m_option1[i] = option;
    }

    m_label1 = (new kit::Label(client(), "Label1"))
                   ->at(120, 240, 6015, 855)
                   ->background(kGreen)
                   ->textColour(kit::kSystemHighlight)
                   ->withFont(answerFont)
                   ->align(Qt::AlignHCenter | Qt::AlignTop);
    // The question holds the focus between answers (focusTheQuestion); Tab
    // passes it by.
    m_label1->setFocusPolicy(Qt::ClickFocus);

    kit::stackTopmostFirst({m_command3, m_command2, m_frame1, m_label1});
    kit::stackTopmostFirst({m_option1[3], m_option1[2], m_option1[1], m_option1[0]});

    setTabOrder(m_label1, m_frame1);
    setTabOrder(m_frame1, m_option1[0]);
    setTabOrder(m_option1[0], m_command2);
    setTabOrder(m_command2, m_command3);
    setTabOrder(m_command3, m_option1[1]);
    setTabOrder(m_option1[1], m_option1[2]);
    setTabOrder(m_option1[2], m_option1[3]);

    connect(m_command2, &kit::CommandButton::clicked, this, [this] { showNextQuestion(); });
    connect(m_command3, &kit::CommandButton::clicked, this, [this] { showResult(); });
    connect(mnEx, &QAction::triggered, this, [] { kit::Application::endProgram(); });
}

TestWindow::~TestWindow() = default;

void TestWindow::onLoad()
{
    // A file that cannot carry a whole test is refused before anything
    // starts, so that no pupil signs in to a test that cannot run.
    if (const Status opened = m_questions.open(); !opened) {
        kit::messageBox(questionFileRefusal(opened), kProgramTitle);
        kit::Application::endProgram();
        return;
    }
    // A line too long for a question is cut, and the teacher is told so;
    // the test goes on.
    if (!m_questions.cutLines().empty())
        kit::messageBox(cutLinesNotice(m_questions), kProgramTitle);

    m_form2 = std::make_unique<WelcomeWindow>(*this);
    m_form2->showWindow();

    const QString studentName = kit::inputBox("Введите Вашу фамилию и имя", "Регистрация");
    const QString className = kit::inputBox("Введите класс", "Регистрация");

    clearAllOptions();
    m_run.begin(studentName.toStdString(), className.toStdString(), m_questions.readRecord());
    showRecord(m_run.current());
    m_command2->setEnabled(false);
    focusTheQuestion();
}

void TestWindow::enableNext()
{
    m_command2->setEnabled(true);
}

void TestWindow::showNextQuestion()
{
    m_frame1->background(m_frameColours.next());
    m_command2->setEnabled(false);
    judgeAnswer();
    const bool last = m_run.advance(m_questions.readRecord());
    showRecord(m_run.current());
    if (last) {
        m_command2->setVisible(false);
        m_command3->setVisible(true);
    }
    focusTheQuestion();
}

void TestWindow::showResult()
{
    judgeAnswer();
    m_questions.close();
    m_command3->setVisible(false);
    m_frame1->setVisible(false);
    focusTheQuestion();
    kit::messageBox(int(m_run.correctCount()), "Количество правильных ответов");
    const TestResult result = m_run.finish();
    m_label1->caption(kit::fromUtf8(result.grade));
    // The grade stays on screen either way; a record that could not be
    // written is said so, never passed over.
    if (const Status logged = m_log.append(m_run.studentName(), m_run.className(), result.percentage);
        !logged)
        kit::messageBox(unsavedResult(logged, m_run, result.percentage), kProgramTitle);
}

void TestWindow::judgeAnswer()
{
    const std::uint8_t rightIndex = m_run.current().rightIndex;
    if (m_run.judge(selectedOption()) == Verdict::Right) {
        kit::messageBox("Правильно", QString());
        // QuestionFile::open has checked every right index to be 0..3.
        m_option1[rightIndex]->clearSelection();
    } else {
        kit::messageBox("Неправильно", QString());
        clearAllOptions();
    }
}

void TestWindow::focusTheQuestion()
{
    // The focus leaves the answers: a stray key (a second Space on the
    // verdict box or on «Начать тест») lands on the question, where it
    // chooses nothing, and a screen reader reads the question (and at the
    // end the grade that replaces it). Tab leads on to the answers.
    m_label1->setFocus();
}

std::optional<std::uint8_t> TestWindow::selectedOption() const
{
    for (std::uint8_t i = 0; i < m_option1.size(); ++i)
        if (m_option1[i]->isChecked())
            return i;
    return std::nullopt;
}

void TestWindow::clearAllOptions()
{
    for (kit::OptionButton *option : m_option1)
        option->clearSelection();
}

void TestWindow::showRecord(const QuestionRecord &record)
{
    m_label1->caption(kit::fromUtf8(record.prompt));
    // The options are named by their question: a screen reader says it on
    // entering them and when asked where the focus is.
    ++m_questionOnScreen;
    m_frame1->setAccessibleName(QStringLiteral("Вопрос %1 из %2: %3")
                                    .arg(m_questionOnScreen)
                                    .arg(int(TestRun::kQuestionCount))
                                    .arg(m_label1->text()));
    for (std::size_t i = 0; i < m_option1.size(); ++i)
        m_option1[i]->caption(kit::fromUtf8(record.options[i]));
    // Each question is entered at its first option.
    m_option1[0]->takeTabStop();
}

} // namespace biotest
