#include "test_window.h"

#include "welcome_window.h"

#include "platform/application.h"
#include "platform/buttons.h"
#include "platform/dialogs.h"
#include "platform/fonts.h"
#include "platform/label.h"
#include "platform/stacking.h"
#include "platform/text.h"

#include <QAction>

namespace biotest {

namespace {

const QString programTitle = QStringLiteral("Тест по биологии");

constexpr kit::ColorRef green = 0x0000C000;
// The system's button text colour, in which option buttons write by default.
constexpr kit::ColorRef buttonText = 0x80000012;

} // namespace

TestWindow::TestWindow() : kit::Window("Form1", programTitle, 7635, 6645)
{
    setBackgroundColour(green);
    setFrameless();
    mnEx = addMenuCommand("MnEx", "Выход");

    const QFont answerFont = kit::kitFont(12, true, true);

    command3 = (new kit::CommandButton(client(), "Command3"))
                   ->caption("Результат")
                   ->at(6480, 3600, 975, 495)
                   ->background(0x00C0FFC0)
                   ->visible(false);
    command2 = (new kit::CommandButton(client(), "Command2"))
                   ->caption("Далее")
                   ->at(6480, 4080, 975, 495)
                   ->background(0x00C0FFC0);
    frame1 = (new kit::Frame(client(), "Frame1"))
                 ->caption("варианты ответа")
                 ->at(120, 1320, 6015, 4815)
                 ->background(green)
                 ->textColour(kit::SystemHighlight)
                 ->withFont(answerFont);

    constexpr std::array<kit::ColorRef, 4> optionColours{0x00C0FFFF, 0x0080FFFF, 0x0000FFFF,
                                                         0x0000C0C0};
    for (int i = 0; i < 4; ++i) {
        // The answers keep an option button's own text colour instead of
        // taking the frame's highlight colour.
        auto* option = (new kit::OptionButton(frame1, QStringLiteral("Option1(%1)").arg(i)))
                           ->at(120, 360 + i * 1080, 5655, 975)
                           ->background(optionColours[i])
                           ->textColour(buttonText)
                           ->withFont(answerFont);
        connect(option, &kit::OptionButton::clicked, this, [this] { option1Click(); });
        option1[i] = option;
    }

    label1 = (new kit::Label(client(), "Label1"))
                 ->at(120, 240, 6015, 855)
                 ->background(green)
                 ->textColour(kit::SystemHighlight)
                 ->withFont(answerFont)
                 ->align(Qt::AlignHCenter | Qt::AlignTop);

    kit::stackTopmostFirst({command3, command2, frame1, label1});
    kit::stackTopmostFirst({option1[3], option1[2], option1[1], option1[0]});

    setTabOrder(frame1, option1[0]);
    setTabOrder(option1[0], command2);
    setTabOrder(command2, command3);
    setTabOrder(command3, option1[1]);
    setTabOrder(option1[1], option1[2]);
    setTabOrder(option1[2], option1[3]);

    connect(command2, &kit::CommandButton::clicked, this, [this] { command2Click(); });
    connect(command3, &kit::CommandButton::clicked, this, [this] { command3Click(); });
    connect(mnEx, &QAction::triggered, this, [this] { mnExClick(); });
}

TestWindow::~TestWindow() = default;

void TestWindow::onLoad()
{
    form2_ = std::make_unique<WelcomeWindow>(*this);
    form2_->showWindow();

    const QString studentName = kit::inputBox("Введите Вашу фамилию и имя", "Регистрация");
    const QString className = kit::inputBox("Введите класс", "Регистрация");

    // A file that cannot carry a whole test is refused before anything starts.
    if (const Status opened = questions_.open(); !opened) {
        kit::messageBox(kit::fromUtf8(opened.message()), programTitle);
        kit::Application::endProgram();
        return;
    }
    clearAllOptions();
    run_.begin(studentName.toStdString(), className.toStdString(), questions_.readRecord());
    showRecord(run_.current());
    command2->setEnabled(false);
}

void TestWindow::option1Click() { command2->setEnabled(true); }

void TestWindow::command2Click()
{
    frame1->background(frameColours_.next());
    command2->setEnabled(false);
    judgeAnswer();
    const bool last = run_.advance(questions_.readRecord());
    showRecord(run_.current());
    if (last) {
        command2->setVisible(false);
        command3->setVisible(true);
    }
}

void TestWindow::command3Click()
{
    judgeAnswer();
    questions_.close();
    command3->setVisible(false);
    frame1->setVisible(false);
    kit::messageBox(int(run_.correctCount()), "Количество правильных ответов");
    const TestResult result = run_.finish();
    label1->caption(kit::fromUtf8(result.grade));
    // The grade stays on screen either way; a record that could not be
    // written is said so, never passed over.
    if (const Status logged = log_.append(run_.studentName(), run_.className(), result.percentage);
        !logged)
        kit::messageBox(kit::fromUtf8(logged.message()), programTitle);
}

void TestWindow::mnExClick() { kit::Application::endProgram(); }

void TestWindow::judgeAnswer()
{
    const std::uint8_t rightIndex = run_.current().rightIndex;
    if (run_.judge(selectedOption()) == Verdict::Right) {
        kit::messageBox("Правильно", QString());
        // QuestionFile::open has checked every right index to be 0..3.
        option1[rightIndex]->clearSelection();
    } else {
        kit::messageBox("Неправильно", QString());
        clearAllOptions();
    }
}

std::optional<std::uint8_t> TestWindow::selectedOption() const
{
    for (std::uint8_t i = 0; i < option1.size(); ++i)
        if (option1[i]->isChecked())
            return i;
    return std::nullopt;
}

void TestWindow::clearAllOptions()
{
    for (kit::OptionButton* option : option1)
        option->clearSelection();
}

void TestWindow::showRecord(const QuestionRecord& record)
{
    label1->caption(kit::fromUtf8(record.prompt));
    for (std::size_t i = 0; i < option1.size(); ++i)
        option1[i]->caption(kit::fromUtf8(record.options[i]));
}

} // namespace biotest
