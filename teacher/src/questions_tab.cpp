// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "questions_tab.h"

#include "test_window_fit.h"

#include "teacher/question_checks.h"
#include "teacher/question_file_writer.h"

#include "biotest/question_file.h"

#include "platform/dialogs.h"
#include "platform/taborder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTemporaryDir>
#include <QVBoxLayout>

namespace teacher {

namespace {

// Edits are checked by the test's reader once typing pauses this long.
constexpr int kCheckDelayMs = 300;

QString fromUtf8(const std::string &text)
{
    return QString::fromStdString(text);
}

std::string toUtf8(const QString &text)
{
    // A line of the file ends where a line end is: one pasted in becomes a blank.
    QString line = text;
    line.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return line.toStdString();
}

QString listText(std::size_t index, const EditedQuestion &question)
{
    return QStringLiteral("%1. %2").arg(index + 1).arg(fromUtf8(question.prompt));
}

const QString kTitle = QStringLiteral("Вопросы теста");

} // namespace

QuestionsTab::QuestionsTab(QWidget *parent)
    : QWidget(parent)
    , m_fileLabel(new QLabel(this))
    , m_verdictLabel(new QLabel(this))
    , m_questionList(new QListWidget(this))
    , m_promptLine(new QLineEdit(this))
    , m_warningList(new QListWidget(this))
    , m_saveButton(new QPushButton(QStringLiteral("&Сохранить"), this))
    , m_testButton(new QPushButton(QStringLiteral("Пройти &тест"), this))
{
    m_fileLabel->setObjectName(QStringLiteral("questionFileLabel"));
    m_verdictLabel->setObjectName(QStringLiteral("verdictLabel"));
    m_verdictLabel->setWordWrap(true);
    m_verdictLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);

    m_questionList->setObjectName(QStringLiteral("questionList"));
    m_questionList->setAccessibleName(QStringLiteral("Вопросы"));
    connect(m_questionList, &QListWidget::currentRowChanged, this, &QuestionsTab::showQuestion);

    auto *addButton = new QPushButton(QStringLiteral("&Добавить"), this);
    addButton->setObjectName(QStringLiteral("addQuestionButton"));
    connect(addButton, &QPushButton::clicked, this, &QuestionsTab::addQuestion);
    auto *removeButton = new QPushButton(QStringLiteral("&Удалить"), this);
    removeButton->setObjectName(QStringLiteral("removeQuestionButton"));
    connect(removeButton, &QPushButton::clicked, this, &QuestionsTab::removeQuestion);
    auto *upButton = new QPushButton(QStringLiteral("В&ыше"), this);
    upButton->setObjectName(QStringLiteral("questionUpButton"));
    connect(upButton, &QPushButton::clicked, this, [this] { moveQuestion(-1); });
    auto *downButton = new QPushButton(QStringLiteral("&Ниже"), this);
    downButton->setObjectName(QStringLiteral("questionDownButton"));
    connect(downButton, &QPushButton::clicked, this, [this] { moveQuestion(1); });

    auto *promptLabel = new QLabel(QStringLiteral("&Вопрос:"), this);
    promptLabel->setBuddy(m_promptLine);
    m_promptLine->setObjectName(QStringLiteral("promptLine"));
    m_promptLine->setAccessibleName(QStringLiteral("Вопрос"));
    connect(m_promptLine, &QLineEdit::textEdited, this, &QuestionsTab::takeEdits);

    auto *editor = new QGridLayout;
    editor->addWidget(promptLabel, 0, 0);
    editor->addWidget(m_promptLine, 0, 1, 1, 3);
    editor->addWidget(new QLabel(QStringLiteral("Правильный вариант отмечен:"), this), 1, 1, 1, 3);
    for (int o = 0; o < 4; ++o) {
        const QString number = QString::number(o + 1);
        auto *choice = new QRadioButton(QStringLiteral("&%1").arg(number), this);
        choice->setObjectName(QStringLiteral("rightChoice%1").arg(o));
        choice->setAccessibleName(QStringLiteral("Вариант %1 правильный").arg(number));
        connect(choice, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                takeEdits();
        });
        auto *line = new QLineEdit(this);
        line->setObjectName(QStringLiteral("optionLine%1").arg(o));
        line->setAccessibleName(QStringLiteral("Вариант %1").arg(number));
        connect(line, &QLineEdit::textEdited, this, &QuestionsTab::takeEdits);
        auto *up = new QPushButton(QStringLiteral("▲"), this);
        up->setAccessibleName(QStringLiteral("Вариант %1 выше").arg(number));
        up->setObjectName(QStringLiteral("optionUp%1").arg(o));
        up->setEnabled(o > 0);
        connect(up, &QPushButton::clicked, this, [this, o] { moveOption(o, -1); });
        auto *down = new QPushButton(QStringLiteral("▼"), this);
        down->setAccessibleName(QStringLiteral("Вариант %1 ниже").arg(number));
        down->setObjectName(QStringLiteral("optionDown%1").arg(o));
        down->setEnabled(o < 3);
        connect(down, &QPushButton::clicked, this, [this, o] { moveOption(o, 1); });
        up->setFixedWidth(up->sizeHint().height() + 6);
        down->setFixedWidth(down->sizeHint().height() + 6);
        editor->addWidget(choice, 2 + o, 0);
        editor->addWidget(line, 2 + o, 1);
        editor->addWidget(up, 2 + o, 2);
        editor->addWidget(down, 2 + o, 3);
        m_rightChoices[static_cast<std::size_t>(o)] = choice;
        m_optionLines[static_cast<std::size_t>(o)] = line;
    }
    editor->setColumnStretch(1, 1);
    editor->setRowStretch(6, 1);

    auto *warningCaption = new QLabel(QStringLiteral("&Замечания:"), this);
    warningCaption->setBuddy(m_warningList);
    m_warningList->setObjectName(QStringLiteral("warningList"));
    m_warningList->setAccessibleName(QStringLiteral("Замечания"));
    m_warningList->setWordWrap(true);
    connect(m_warningList, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) {
        const int question = item->data(Qt::UserRole).toInt();
        if (question > 0)
            m_questionList->setCurrentRow(question - 1);
    });

    m_saveButton->setObjectName(QStringLiteral("saveButton"));
    connect(m_saveButton, &QPushButton::clicked, this, &QuestionsTab::save);
    auto *saveShortcut = new QShortcut(QKeySequence::Save, this);
    connect(saveShortcut, &QShortcut::activated, this, &QuestionsTab::save);
    m_testButton->setObjectName(QStringLiteral("takeTestButton"));
    connect(m_testButton, &QPushButton::clicked, this, &QuestionsTab::takeTheTest);
    auto *reloadButton = new QPushButton(QStringLiteral("Прочитать з&аново"), this);
    reloadButton->setObjectName(QStringLiteral("reloadButton"));
    connect(reloadButton, &QPushButton::clicked, this, [this] {
        if (mayLeaveEdits())
            load();
    });

    auto *listButtons = new QHBoxLayout;
    listButtons->addWidget(addButton);
    listButtons->addWidget(removeButton);
    listButtons->addWidget(upButton);
    listButtons->addWidget(downButton);
    auto *left = new QVBoxLayout;
    left->addWidget(m_questionList, 1);
    left->addLayout(listButtons);
    auto *middle = new QHBoxLayout;
    middle->addLayout(left, 2);
    middle->addLayout(editor, 3);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(reloadButton);
    buttons->addStretch(1);
    buttons->addWidget(m_testButton);
    buttons->addWidget(m_saveButton);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_fileLabel);
    layout->addWidget(m_verdictLabel);
    layout->addLayout(middle, 3);
    layout->addWidget(warningCaption);
    layout->addWidget(m_warningList, 1);
    layout->addLayout(buttons);

    // Tab goes as the eye reads: the list and its buttons, the question and
    // its options row by row, the warnings, then the commands.
    std::vector<QWidget *> order = {
        m_questionList, addButton, removeButton, upButton, downButton, m_promptLine};
    for (std::size_t o = 0; o < 4; ++o)
        order.insert(order.end(),
            {m_rightChoices[o], m_optionLines[o],
                findChild<QPushButton *>(QStringLiteral("optionUp%1").arg(o)),
                findChild<QPushButton *>(QStringLiteral("optionDown%1").arg(o))});
    order.insert(order.end(), {m_warningList, reloadButton, m_testButton, m_saveButton});
    kit::setTabOrder(order);

    m_checkTimer.setSingleShot(true);
    m_checkTimer.setInterval(kCheckDelayMs);
    connect(&m_checkTimer, &QTimer::timeout, this, &QuestionsTab::check);
    connect(&m_test, &QProcess::finished, this, [this] { m_testFolder.reset(); });
}

QuestionsTab::~QuestionsTab()
{
    // A trial test belongs to this window: it ends with it, and its folder goes.
    m_test.disconnect(this);
    if (m_test.state() != QProcess::NotRunning) {
        m_test.kill();
        m_test.waitForFinished(2000);
    }
}

void QuestionsTab::openFolder(const std::filesystem::path &folder)
{
    m_path = folder / "t1.txt";
    m_fileLabel->setText(QStringLiteral("Файл вопросов: ") + fromUtf8(m_path.u8string()));
    m_loadPending = !isVisible();
    if (!m_loadPending)
        load();
}

void QuestionsTab::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_loadPending) {
        m_loadPending = false;
        load();
    }
}

void QuestionsTab::load()
{
    LoadedQuestions loaded = loadQuestions(m_path);
    m_set = std::move(loaded.set);
    m_editable = loaded.editable;
    m_unsaved = false;
    fillList();
    check();
    if (!m_editable)
        say(QStringLiteral("Этот файл нельзя править здесь, не потеряв его часть: ")
            + fromUtf8(loaded.verdict.message()));
}

void QuestionsTab::fillList()
{
    const int current = std::max(0, m_questionList->currentRow());
    const QSignalBlocker blocker(m_questionList);
    m_questionList->clear();
    for (std::size_t q = 0; q < m_set.questions.size(); ++q)
        m_questionList->addItem(listText(q, m_set.questions[q]));
    m_questionList->setCurrentRow(std::min(current, m_questionList->count() - 1));
    showQuestion(m_questionList->currentRow());
}

void QuestionsTab::showQuestion(int index)
{
    const bool valid = index >= 0 && static_cast<std::size_t>(index) < m_set.questions.size();
    m_showing = true;
    m_promptLine->setEnabled(valid && m_editable);
    m_promptLine->setText(
        valid ? fromUtf8(m_set.questions[static_cast<std::size_t>(index)].prompt) : QString());
    for (std::size_t o = 0; o < 4; ++o) {
        m_optionLines[o]->setEnabled(valid && m_editable);
        m_rightChoices[o]->setEnabled(valid && m_editable);
        m_optionLines[o]->setText(
            valid ? fromUtf8(m_set.questions[static_cast<std::size_t>(index)].options[o]) : QString());
    }
    // No choice is marked when the line names none (the test refuses it).
    const std::optional<std::size_t> right =
        valid ? m_set.questions[static_cast<std::size_t>(index)].rightOption() : std::nullopt;
    for (std::size_t o = 0; o < 4; ++o) {
        m_rightChoices[o]->setAutoExclusive(false);
        m_rightChoices[o]->setChecked(right == o);
        m_rightChoices[o]->setAutoExclusive(true);
    }
    m_showing = false;
}

void QuestionsTab::takeEdits()
{
    const int index = m_questionList->currentRow();
    if (m_showing || index < 0 || !m_editable)
        return;
    EditedQuestion &question = m_set.questions[static_cast<std::size_t>(index)];
    question.prompt = toUtf8(m_promptLine->text());
    for (std::size_t o = 0; o < 4; ++o) {
        question.options[o] = toUtf8(m_optionLines[o]->text());
        if (m_rightChoices[o]->isChecked())
            question.setRightOption(o);
    }
    m_questionList->item(index)->setText(listText(static_cast<std::size_t>(index), question));
    changed();
}

void QuestionsTab::changed()
{
    m_unsaved = true;
    m_checkTimer.start();
}

bool QuestionsTab::mayLeaveEdits()
{
    if (!m_unsaved)
        return true;
    switch (kit::askAboutUnsavedChanges(
        QStringLiteral("Вопросы изменены и не сохранены. Сохранить их?"), kTitle, this)) {
    case kit::UnsavedChanges::Save:
        return save();
    case kit::UnsavedChanges::Discard:
        return true;
    case kit::UnsavedChanges::Cancel:
        return false;
    }
    return false;
}

void QuestionsTab::check()
{
    m_checkTimer.stop();
    const QuestionVerdict verdict = testVerdict(m_set, m_path);
    if (verdict.status) {
        m_verdictLabel->setText(QStringLiteral("Тест примет эти вопросы."));
        m_verdictLabel->setStyleSheet(QStringLiteral("color: #1b5e20;"));
    } else {
        m_verdictLabel->setText(
            QStringLiteral("Тест откажется начинать: ") + fromUtf8(verdict.status.message()));
        m_verdictLabel->setStyleSheet(QStringLiteral("color: #a31f1f;"));
    }
    m_warningList->clear();
    for (const QuestionWarning &warning : questionWarnings(m_set)) {
        auto *item = new QListWidgetItem(
            QStringLiteral("Строка %1: %2").arg(warning.line).arg(fromUtf8(warning.message)), m_warningList);
        item->setData(Qt::UserRole, static_cast<int>(warning.question));
    }
    warnOfTextsThatDoNotFit();
    m_saveButton->setEnabled(m_editable);
}

void QuestionsTab::warnOfTextsThatDoNotFit()
{
    if (!m_fit)
        m_fit = std::make_unique<TestWindowFit>();
    const std::size_t asked = std::min(m_set.questions.size(), biotest::QuestionFile::kRecordsPerRun);
    const auto warn = [this](std::size_t question, std::size_t line, const QString &what) {
        auto *item = new QListWidgetItem(
            QStringLiteral("Строка %1: %2 не помещается целиком в окне теста.").arg(line).arg(what),
            m_warningList);
        item->setData(Qt::UserRole, static_cast<int>(question));
    };
    for (std::size_t q = 0; q < asked; ++q) {
        const EditedQuestion &question = m_set.questions[q];
        const std::size_t first = q * biotest::QuestionFile::kLinesPerRecord + 1;
        if (!m_fit->questionFits(fromUtf8(question.prompt)))
            warn(q + 1, first, QStringLiteral("Вопрос %1").arg(q + 1));
        for (std::size_t o = 0; o < question.options.size(); ++o)
            if (!m_fit->optionFits(fromUtf8(question.options[o])))
                warn(q + 1, first + 1 + o, QStringLiteral("Вопрос %1: вариант %2").arg(q + 1).arg(o + 1));
    }
}

void QuestionsTab::addQuestion()
{
    if (!m_editable)
        return;
    const int at = m_questionList->currentRow() + 1;
    m_set.questions.insert(m_set.questions.begin() + at, EditedQuestion());
    fillList();
    m_questionList->setCurrentRow(at);
    m_promptLine->setFocus();
    changed();
}

void QuestionsTab::removeQuestion()
{
    const int at = m_questionList->currentRow();
    if (!m_editable || at < 0)
        return;
    m_set.questions.erase(m_set.questions.begin() + at);
    fillList();
    changed();
}

void QuestionsTab::moveQuestion(int by)
{
    const int at = m_questionList->currentRow();
    const int to = at + by;
    if (!m_editable || at < 0 || to < 0 || static_cast<std::size_t>(to) >= m_set.questions.size())
        return;
    std::swap(m_set.questions[static_cast<std::size_t>(at)], m_set.questions[static_cast<std::size_t>(to)]);
    fillList();
    m_questionList->setCurrentRow(to);
    changed();
}

void QuestionsTab::moveOption(int option, int by)
{
    const int at = m_questionList->currentRow();
    const int to = option + by;
    if (!m_editable || at < 0 || to < 0 || to > 3)
        return;
    EditedQuestion &question = m_set.questions[static_cast<std::size_t>(at)];
    const std::optional<std::size_t> right = question.rightOption();
    std::swap(
        question.options[static_cast<std::size_t>(option)], question.options[static_cast<std::size_t>(to)]);
    // The right answer moves with its text.
    if (right == static_cast<std::size_t>(option))
        question.setRightOption(static_cast<std::size_t>(to));
    else if (right == static_cast<std::size_t>(to))
        question.setRightOption(static_cast<std::size_t>(option));
    showQuestion(at);
    m_optionLines[static_cast<std::size_t>(to)]->setFocus();
    changed();
}

bool QuestionsTab::save()
{
    if (!m_editable)
        return false;
    const biotest::Status saved = saveQuestions(m_set, m_path);
    check();
    if (!saved) {
        say(fromUtf8(saved.message()));
        return false;
    }
    m_unsaved = false;
    m_verdictLabel->setText(m_verdictLabel->text() + QStringLiteral(" Сохранено; прежний файл — t1.bak."));
    return true;
}

void QuestionsTab::takeTheTest()
{
    const QuestionVerdict verdict = testVerdict(m_set, m_path);
    if (!verdict.status) {
        say(fromUtf8(verdict.status.message()));
        return;
    }
    if (m_test.state() != QProcess::NotRunning) {
        say(QStringLiteral("Тест уже запущен: закончите его или закройте."));
        return;
    }
    // A folder of its own, so that the class's t2.txt gets no record.
    m_testFolder = std::make_unique<QTemporaryDir>();
    QFile questions(m_testFolder->filePath(QStringLiteral("t1.txt")));
    const std::string bytes = questionFileBytes(m_set);
    if (!m_testFolder->isValid() || !questions.open(QIODevice::WriteOnly)
        || questions.write(bytes.data(), static_cast<qint64>(bytes.size()))
            != static_cast<qint64>(bytes.size())) {
        say(QStringLiteral("Вопросы для пробного теста не удаётся записать во временную папку."));
        m_testFolder.reset();
        return;
    }
    questions.close();
#ifdef _WIN32
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/test.exe");
#else
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/test");
#endif
    m_test.setWorkingDirectory(m_testFolder->path());
    m_test.setProgram(program);
    m_test.setArguments({});
    m_test.start();
    if (!m_test.waitForStarted()) {
        say(QStringLiteral("Программу теста «%1» не удаётся запустить.")
                .arg(QDir::toNativeSeparators(program)));
        m_testFolder.reset();
    }
}

void QuestionsTab::say(const QString &message)
{
    kit::messageBox(message, kTitle, this);
}

} // namespace teacher
