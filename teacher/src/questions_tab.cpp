// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "questions_tab.h"

#include "controls.h"
#include "question_line_validator.h"
#include "test_window_fit.h"

#include "teacher/question_checks.h"
#include "teacher/question_file_writer.h"

#include "biotest/question_file.h"

#include "platform/announcement.h"
#include "platform/dialogs.h"
#include "platform/fromutf8.h"
#include "platform/taborder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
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

std::string toUtf8(const QString &text)
{
    // A line of the file ends where a line end is: one pasted in becomes a blank.
    QString line = text;
    // CR and LF are replaced one by one, so a pair gives two blanks here, while
    // QuestionLineValidator makes one of it.
    line.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return line.toStdString();
}

QString listText(std::size_t index, const EditedQuestion &question)
{
    // The prompt is put in last, so a "%1" typed in it stays as it is. Index 2 is shown as "3.".
    return QStringLiteral("%1. %2").arg(index + 1).arg(kit::fromUtf8(question.prompt));
}

const QString kTitle = QStringLiteral("Вопросы теста");

QString cutLineWarning(std::size_t line)
{
    // Both values go in by one call, and %2 is filled in two places.
    return QStringLiteral("Строка %1: в файле она длиннее %2 знаков; тест показывает только первые %2, "
                          "и сохранятся только они.")
        .arg(QString::number(static_cast<qulonglong>(line)),
            QString::number(static_cast<qulonglong>(biotest::QuestionFile::kMaxLineCharacters)));
}

// The misreadings a question before saving lists one by one; the others it counts.
constexpr std::size_t kMisreadListed = 8;

QString number(std::size_t n)
{
    return QString::number(static_cast<qulonglong>(n));
}

} // namespace

using namespace controls;

// Builds the controls and wires them, but reads no file: that waits for openFolder. m_set is the
// working copy. A change to it first hands m_history the state from before, then alters m_set, and
// then calls changed(), which marks it unsaved and schedules check(). Undo and redo put a whole
// earlier or later copy back by restore().
QuestionsTab::QuestionsTab(const std::filesystem::path &folder, QWidget *parent)
    : QWidget(parent)
    , m_folder(folder)
    , m_fileLabel(label(this, "questionFileLabel"))
    , m_verdictLabel(label(this, "verdictLabel"))
    , m_questionList(list(this, "questionList", QStringLiteral("Вопросы")))
    , m_addButton(button(this, "addQuestionButton", QStringLiteral("&Добавить")))
    , m_insertButton(button(this, "insertQuestionButton", QStringLiteral("Встав&ить")))
    , m_removeButton(button(this, "removeQuestionButton", QStringLiteral("&Удалить")))
    , m_upButton(button(this, "questionUpButton", QStringLiteral("В&ыше")))
    , m_downButton(button(this, "questionDownButton", QStringLiteral("&Ниже")))
    , m_promptLine(lineEdit(this, "promptLine", QStringLiteral("Вопрос")))
    , m_warningList(list(this, "warningList", QStringLiteral("Замечания")))
    , m_reloadButton(button(this, "reloadButton", QStringLiteral("Прочитать з&аново")))
    , m_testButton(button(this, "takeTestButton", QStringLiteral("Пройти &тест")))
    , m_saveButton(button(this, "saveButton", QStringLiteral("&Сохранить")))
{
    m_verdictLabel->setWordWrap(true);
    // The verdict is reached by Tab, and a screen reader reads it there.
    m_verdictLabel->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_verdictLabel->setFocusPolicy(Qt::TabFocus);
    m_addButton->setToolTip(QStringLiteral("Новый вопрос в конце списка"));
    m_insertButton->setToolTip(QStringLiteral("Новый вопрос после выбранного"));
    m_warningList->setWordWrap(true);
    // The rows have to exist before the validator, connectControls, layOut and the tab order
    // below, which all use their pointers.
    for (std::size_t o = 0; o < m_options.size(); ++o)
        m_options[o] = optionRow(o);
    auto *validator = new QuestionLineValidator(this);
    m_promptLine->setValidator(validator);
    // The filter takes undo and redo away from the line, whose own history knows nothing of the
    // other fields.
    m_promptLine->installEventFilter(this);
    for (const OptionRow &option : m_options) {
        option.text->setValidator(validator);
        option.text->installEventFilter(this);
    }
    connectControls();
    layOut();

    // Tab goes as the eye reads: the verdict, the list and its buttons, the
    // question and its options row by row, the warnings, then the commands.
    std::vector<QWidget *> order = {m_verdictLabel, m_questionList, m_addButton, m_insertButton,
        m_removeButton, m_upButton, m_downButton, m_promptLine};
    for (const OptionRow &option : m_options)
        order.insert(order.end(), {option.right, option.text, option.up, option.down});
    order.insert(order.end(), {m_warningList, m_reloadButton, m_testButton, m_saveButton});
    kit::setTabOrder(order);

    m_checkTimer.setSingleShot(true);
    m_checkTimer.setInterval(kCheckDelayMs);
    // This call asks check to speak a changed verdict. Commands that end in announceEdit have
    // stopped the timer by then and speak the verdict themselves.
    connect(&m_checkTimer, &QTimer::timeout, this, [this] { check(true); });
    // The trial folder must outlive the process that works in it; dropping the QTemporaryDir
    // deletes the folder and its files.
    connect(&m_test, &QProcess::finished, this, [this] { m_testFolder.reset(); });
}

// Option `o`: the mark of the right one, its text, and its moves up and down.
QuestionsTab::OptionRow QuestionsTab::optionRow(std::size_t o)
{
    // What the teacher sees and hears counts from 1, object names count from 0: the first row has
    // the mnemonic "&1" and the name rightChoice0.
    const QString number = QString::number(o + 1);
    OptionRow row;
    row.right = new QRadioButton(QStringLiteral("&%1").arg(number), this);
    row.right->setObjectName(QStringLiteral("rightChoice%1").arg(o));
    row.right->setAccessibleName(QStringLiteral("Вариант %1 правильный").arg(number));
    row.text = new QLineEdit(this);
    row.text->setObjectName(QStringLiteral("optionLine%1").arg(o));
    row.text->setAccessibleName(QStringLiteral("Вариант %1").arg(number));
    row.up = new QPushButton(QStringLiteral("▲"), this);
    row.up->setAccessibleName(QStringLiteral("Вариант %1 выше").arg(number));
    row.up->setObjectName(QStringLiteral("optionUp%1").arg(o));
    // The first option cannot go up nor the last one down. The rows keep their places when texts
    // are swapped, so this is set once.
    row.up->setEnabled(o > 0);
    row.down = new QPushButton(QStringLiteral("▼"), this);
    row.down->setAccessibleName(QStringLiteral("Вариант %1 ниже").arg(number));
    row.down->setObjectName(QStringLiteral("optionDown%1").arg(o));
    row.down->setEnabled(o + 1 < m_options.size());
    // The width is taken from the height, which keeps the arrow buttons nearly square whatever the
    // font.
    row.up->setFixedWidth(row.up->sizeHint().height() + 6);
    row.down->setFixedWidth(row.down->sizeHint().height() + 6);
    return row;
}

void QuestionsTab::connectControls()
{
    // Changing the row is how a question gets shown. fillList blocks this signal while it rebuilds
    // the list and calls showQuestion itself.
    connect(m_questionList, &QListWidget::currentRowChanged, this, &QuestionsTab::showQuestion);
    connect(m_addButton, &QPushButton::clicked, this, [this] { addQuestion(true); });
    connect(m_insertButton, &QPushButton::clicked, this, [this] { addQuestion(false); });
    connect(m_removeButton, &QPushButton::clicked, this, &QuestionsTab::removeQuestion);
    connect(m_upButton, &QPushButton::clicked, this, [this] { moveQuestion(-1); });
    connect(m_downButton, &QPushButton::clicked, this, [this] { moveQuestion(1); });
    // textEdited comes from the user's edits and not from setText, so filling the field in
    // showQuestion does not count as an edit.
    connect(m_promptLine, &QLineEdit::textEdited, this, &QuestionsTab::takeEdits);
    for (std::size_t o = 0; o < m_options.size(); ++o) {
        const OptionRow &option = m_options[o];
        // One choice toggles two buttons, the old one off and the new one on; only the latter is
        // taken. setChecked raises this signal too, which is why takeEdits looks at m_showing.
        connect(option.right, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                takeEdits();
        });
        connect(option.text, &QLineEdit::textEdited, this, &QuestionsTab::takeEdits);
        // The lambdas outlive the loop, so each keeps its own copy of the row number.
        const int row = static_cast<int>(o);
        connect(option.up, &QPushButton::clicked, this, [this, row] { moveOption(row, -1); });
        connect(option.down, &QPushButton::clicked, this, [this, row] { moveOption(row, 1); });
    }
    connect(m_warningList, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) {
        // The number counts from 1. Items without one, such as those for cut lines, give 0 and
        // lead nowhere.
        const int question = item->data(Qt::UserRole).toInt();
        if (question > 0)
            m_questionList->setCurrentRow(question - 1);
    });
    connect(m_saveButton, &QPushButton::clicked, this, &QuestionsTab::save);
    auto *saveShortcut = new QShortcut(QKeySequence::Save, this);
    connect(saveShortcut, &QShortcut::activated, this, &QuestionsTab::save);
    // One history for the whole editor: the lines pass their own undo on (eventFilter).
    auto *undoShortcut = new QShortcut(QKeySequence::Undo, this);
    connect(undoShortcut, &QShortcut::activated, this, &QuestionsTab::undo);
    auto *redoShortcut = new QShortcut(QKeySequence::Redo, this);
    connect(redoShortcut, &QShortcut::activated, this, &QuestionsTab::redo);
    connect(m_testButton, &QPushButton::clicked, this, &QuestionsTab::takeTheTest);
    connect(m_reloadButton, &QPushButton::clicked, this, [this] {
        // False when the teacher cancels or when saving fails; the edits then stay on the screen,
        // since load would replace them.
        if (mayLeaveEdits())
            load();
    });
}

// The file and the verdict on top; the list of questions with its buttons on
// the left, the question being edited on the right; the warnings; the
// commands at the bottom.
void QuestionsTab::layOut()
{
    auto *editor = new QGridLayout;
    editor->addWidget(buddyLabel(this, QStringLiteral("&Вопрос:"), m_promptLine), 0, 0);
    editor->addWidget(m_promptLine, 0, 1, 1, 3);
    editor->addWidget(new QLabel(QStringLiteral("Правильный вариант отмечен:"), this), 1, 1, 1, 3);
    for (std::size_t o = 0; o < m_options.size(); ++o) {
        const int row = 2 + static_cast<int>(o);
        editor->addWidget(m_options[o].right, row, 0);
        editor->addWidget(m_options[o].text, row, 1);
        editor->addWidget(m_options[o].up, row, 2);
        editor->addWidget(m_options[o].down, row, 3);
    }
    editor->setColumnStretch(1, 1);
    // The four options take rows 2 to 5; the empty row 6 takes the spare height and keeps them
    // together under the prompt.
    editor->setRowStretch(6, 1);

    auto *listButtons = new QHBoxLayout;
    listButtons->addWidget(m_addButton);
    listButtons->addWidget(m_insertButton);
    listButtons->addWidget(m_removeButton);
    listButtons->addWidget(m_upButton);
    listButtons->addWidget(m_downButton);
    auto *left = new QVBoxLayout;
    left->addWidget(m_questionList, 1);
    left->addLayout(listButtons);
    auto *middle = new QHBoxLayout;
    middle->addLayout(left, 2);
    middle->addLayout(editor, 3);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_reloadButton);
    buttons->addStretch(1);
    buttons->addWidget(m_testButton);
    buttons->addWidget(m_saveButton);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_fileLabel);
    layout->addWidget(m_verdictLabel);
    layout->addLayout(middle, 3);
    layout->addWidget(buddyLabel(this, QStringLiteral("&Замечания:"), m_warningList));
    layout->addWidget(m_warningList, 1);
    layout->addLayout(buttons);
}

QuestionsTab::~QuestionsTab()
{
    // A trial test belongs to this window: it ends with it, and its folder goes.
    m_test.disconnect(this);
    // With the tab disconnected above, the finished handler no longer runs while the tab is being
    // destroyed. The wait, two seconds at most, lets the process leave the folder before
    // m_testFolder is destroyed after this body.
    if (m_test.state() != QProcess::NotRunning) {
        m_test.kill();
        m_test.waitForFinished(2000);
    }
}

std::filesystem::path QuestionsTab::questionFile() const
{
    return m_folder / "t1.txt";
}

void QuestionsTab::openFolder()
{
    m_fileLabel->setText(QStringLiteral("Файл вопросов: ") + kit::fromUtf8(questionFile().u8string()));
    // A hidden tab puts the reading off until showEvent, so a message about the file appears only
    // once the tab is seen.
    m_loadPending = !isVisible();
    if (!m_loadPending)
        load();
}

void QuestionsTab::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_loadPending) {
        // Cleared first, so that one request leads to one load: a later show must not read the
        // file again over the teacher's edits.
        m_loadPending = false;
        load();
    }
}

bool QuestionsTab::eventFilter(QObject *watched, QEvent *event)
{
    // Ctrl+Z in a line undoes the editor's last change, not the line's own.
    if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo)) {
            // Reached when the key comes as a plain press, not taken by the tab's shortcut; the
            // command is then run from here.
            if (event->type() == QEvent::KeyPress)
                key->matches(QKeySequence::Undo) ? undo() : redo();
            // An ignored ShortcutOverride leaves the key to the tab's QShortcut, where the line
            // edit would have claimed it. Returning true keeps the event from the line itself.
            event->ignore();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Replaces the whole working state without asking, so a caller with unsaved edits has to go
// through mayLeaveEdits first. A missing file gives an empty set that may be edited.
void QuestionsTab::load()
{
    LoadedQuestions loaded = loadQuestions(questionFile());
    // The old steps hold copies of the previous set; undoing into them would bring back questions
    // from before this load.
    m_history.clear();
    m_cutLines = std::move(loaded.cutLines);
    m_set = std::move(loaded.set);
    m_editable = loaded.editable;
    m_unsaved = false;
    fillList();
    check();
    if (!m_editable)
        say(QStringLiteral("Этот файл нельзя править здесь, не потеряв его часть: ")
            + kit::fromUtf8(loaded.verdict.message()));
}

void QuestionsTab::fillList()
{
    // Keeps the selection by row number, not by question. After the last of five is removed, row 4
    // becomes min(4, 3) = 3; an empty list gives -1, which showQuestion takes as nothing to show.
    const int current = std::max(0, m_questionList->currentRow());
    // Without the blocker, clearing and refilling would call showQuestion on a half-built list.
    // The call at the end shows the final row even when its number is the same as before.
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
    m_history.breakJoin();
    // The setChecked calls below raise toggled, which leads to takeEdits. Unless held off by this
    // flag, it would store the fields as an edit while they are still being filled.
    m_showing = true;
    m_promptLine->setEnabled(valid && m_editable);
    m_promptLine->setText(
        valid ? kit::fromUtf8(m_set.questions[static_cast<std::size_t>(index)].prompt) : QString());
    for (std::size_t o = 0; o < 4; ++o) {
        m_options[o].text->setEnabled(valid && m_editable);
        m_options[o].right->setEnabled(valid && m_editable);
        m_options[o].text->setText(
            valid ? kit::fromUtf8(m_set.questions[static_cast<std::size_t>(index)].options[o]) : QString());
    }
    // No choice is marked when the line names none (the test refuses it).
    const std::optional<std::size_t> right =
        valid ? m_set.questions[static_cast<std::size_t>(index)].rightOption() : std::nullopt;
    for (std::size_t o = 0; o < 4; ++o) {
        // An auto-exclusive button that is checked cannot be unchecked by itself, so the rule is
        // lifted while the mark is set. When `right` is empty it equals no `o`, and all four end
        // up unmarked.
        m_options[o].right->setAutoExclusive(false);
        m_options[o].right->setChecked(right == o);
        m_options[o].right->setAutoExclusive(true);
    }
    m_showing = false;
}

void QuestionsTab::takeEdits()
{
    const int index = m_questionList->currentRow();
    if (m_showing || index < 0 || !m_editable)
        return;
    EditedQuestion &question = m_set.questions[static_cast<std::size_t>(index)];
    // Works on a copy, so that m_set still holds the old question for the comparisons and for the
    // snapshot below.
    EditedQuestion edited = question;
    edited.prompt = toUtf8(m_promptLine->text());
    for (std::size_t o = 0; o < 4; ++o) {
        edited.options[o] = toUtf8(m_options[o].text->text());
        // When no button is marked, rightLine keeps its text, so editing the prompt does not touch
        // a line that names no option.
        if (m_options[o].right->isChecked())
            edited.setRightOption(o);
    }
    // Typing on in one line is one change to undo; each choice of the right
    // option is one of its own.
    const std::string questionNumber = std::to_string(index + 1);
    std::string key;
    std::string action = "правка вопроса " + questionNumber;
    // The key names the field being typed in: the second option of question 3 gives "3:option1".
    // The first difference found decides it.
    if (edited.prompt != question.prompt)
        key = questionNumber + ":prompt";
    for (std::size_t o = 0; o < 4 && key.empty(); ++o)
        if (edited.options[o] != question.options[o])
            key = questionNumber + ":option" + std::to_string(o);
    // An empty key means no text differs. Then either the right option was chosen anew, or nothing
    // changed and no step is recorded.
    if (key.empty()) {
        if (edited.rightLine == question.rightLine)
            return;
        action = "выбор правильного варианта в вопросе " + questionNumber;
    }
    // Must come before the question is overwritten, as snapshot() copies m_set. Typing that joins
    // the last step passes an empty snapshot, which spares a copy of the whole set at each key.
    m_history.changing(m_history.joinsLast(key) ? EditorSnapshot() : snapshot(), action, key);
    question = std::move(edited);
    m_questionList->item(index)->setText(listText(static_cast<std::size_t>(index), question));
    changed();
}

void QuestionsTab::changed()
{
    m_unsaved = true;
    // Starting a running timer begins its interval again: with a key every 100 ms, the check waits
    // until 300 ms after the last one.
    m_checkTimer.start();
}

bool QuestionsTab::mayLeaveEdits()
{
    if (!m_unsaved)
        return true;
    switch (kit::askAboutUnsavedChanges(
        QStringLiteral("Вопросы изменены и не сохранены. Сохранить их?"), kTitle, this)) {
    case kit::UnsavedChanges::Save:
        // A save that fails or is declined gives false, so the caller stays and the edits are
        // kept.
        return save();
    case kit::UnsavedChanges::Discard:
        return true;
    case kit::UnsavedChanges::Cancel:
        return false;
    }
    return false;
}

void QuestionsTab::check(bool sayChange)
{
    // This check covers the one still waiting, whose timer would only repeat it.
    m_checkTimer.stop();
    const QString before = m_verdictLabel->text();
    // Judges the set in memory, saved or not; the file at this path is not what is read.
    const QuestionVerdict verdict = testVerdict(m_set, questionFile());
    if (verdict.status) {
        m_verdictLabel->setText(QStringLiteral("Тест примет эти вопросы."));
        m_verdictLabel->setStyleSheet(QStringLiteral("color: #1b5e20;"));
    } else if (verdict.textLost) {
        m_verdictLabel->setText(
            QStringLiteral("Эти вопросы не сохранить: ") + kit::fromUtf8(verdict.status.message()));
        m_verdictLabel->setStyleSheet(QStringLiteral("color: #a31f1f;"));
    } else {
        m_verdictLabel->setText(
            QStringLiteral("Тест откажется начинать: ") + kit::fromUtf8(verdict.status.message()));
        m_verdictLabel->setStyleSheet(QStringLiteral("color: #a31f1f;"));
    }
    // An edit that changes what the test will say is told at once: the
    // teacher who typed it hears it without going back to the verdict.
    if (sayChange && m_verdictLabel->text() != before)
        announce(m_verdictLabel->text());
    m_warningList->clear();
    for (const QuestionWarning &warning : questionWarnings(m_set)) {
        auto *item = new QListWidgetItem(
            QStringLiteral("Строка %1: %2").arg(warning.line).arg(kit::fromUtf8(warning.message)),
            m_warningList);
        // Read back when the item is activated, to select the question the warning is about.
        item->setData(Qt::UserRole, static_cast<int>(warning.question));
    }
    for (const std::size_t line : m_cutLines)
        new QListWidgetItem(cutLineWarning(line), m_warningList);
    // Adds to the list just refilled, so it has to come after the clear() above.
    warnOfTextsThatDoNotFit();
    m_saveButton->setEnabled(m_editable);
}

void QuestionsTab::warnOfTextsThatDoNotFit()
{
    // Made at the first check and kept for the later ones.
    if (!m_fit)
        m_fit = std::make_unique<TestWindowFit>();
    // Only the first kRecordsPerRun questions are measured, or all of them when there are fewer.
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
        if (!m_fit->questionFits(kit::fromUtf8(question.prompt)))
            warn(q + 1, first, QStringLiteral("Вопрос %1").arg(q + 1));
        for (std::size_t o = 0; o < question.options.size(); ++o)
            if (!m_fit->optionFits(kit::fromUtf8(question.options[o])))
                warn(q + 1, first + 1 + o, QStringLiteral("Вопрос %1: вариант %2").arg(q + 1).arg(o + 1));
    }
}

// A new question at the end of the list, or after the one shown.
void QuestionsTab::addQuestion(bool atTheEnd)
{
    if (!m_editable)
        return;
    // With no question selected the row is -1, so inserting gives place 0 and works on an empty
    // list too.
    const int at = atTheEnd ? static_cast<int>(m_set.questions.size()) : m_questionList->currentRow() + 1;
    const QString n = number(static_cast<std::size_t>(at) + 1);
    m_history.changing(snapshot(), "добавление вопроса " + n.toStdString());
    m_set.questions.insert(m_set.questions.begin() + at, EditedQuestion());
    // fillList brings back the old row; the next line moves to the new question, and its signal
    // shows it. If the row is already `at`, no signal comes, but fillList has just shown that
    // question.
    fillList();
    m_questionList->setCurrentRow(at);
    m_promptLine->setFocus();
    changed();
    announceEdit(atTheEnd ? QStringLiteral("Добавлен вопрос %1, в конце списка.").arg(n)
                          : QStringLiteral("Вставлен вопрос %1.").arg(n));
}

void QuestionsTab::removeQuestion()
{
    const int at = m_questionList->currentRow();
    if (!m_editable || at < 0)
        return;
    const QString n = number(static_cast<std::size_t>(at) + 1);
    m_history.changing(snapshot(), "удаление вопроса " + n.toStdString());
    m_set.questions.erase(m_set.questions.begin() + at);
    // The row number is kept, so the question that followed moves under the selection; after
    // removing the last one, the new last is shown.
    fillList();
    changed();
    announceEdit(QStringLiteral("Вопрос %1 удалён. Вернуть его: Ctrl+Z.").arg(n));
}

EditorSnapshot QuestionsTab::snapshot() const
{
    // A row of -1 is stored as 0, since the field is unsigned; restore checks it against the size
    // of the set.
    return {m_set, static_cast<std::size_t>(std::max(0, m_questionList->currentRow()))};
}

void QuestionsTab::restore(EditorSnapshot snapshot)
{
    m_set = std::move(snapshot.set);
    fillList();
    // False for an empty set, where row 0 does not exist.
    if (snapshot.current < m_set.questions.size())
        m_questionList->setCurrentRow(static_cast<int>(snapshot.current));
    // Going back or forth counts as an edit, so the set is marked unsaved even if it again equals
    // the file.
    changed();
}

void QuestionsTab::undo()
{
    if (!m_editable)
        return;
    // The present state is handed in and the one to show comes back. No step means nothing to
    // undo, and the set stays as it is.
    std::optional<HistoryStep> step = m_history.undo(snapshot());
    if (!step) {
        announce(QStringLiteral("Отменять нечего."));
        return;
    }
    restore(std::move(step->snapshot));
    announceEdit(QStringLiteral("Отменено: %1.").arg(kit::fromUtf8(step->action)));
}

void QuestionsTab::redo()
{
    if (!m_editable)
        return;
    std::optional<HistoryStep> step = m_history.redo(snapshot());
    if (!step) {
        announce(QStringLiteral("Повторять нечего."));
        return;
    }
    // restore comes before the announcement, because announceEdit checks the set as it then
    // stands.
    restore(std::move(step->snapshot));
    announceEdit(QStringLiteral("Повторено: %1.").arg(kit::fromUtf8(step->action)));
}

void QuestionsTab::moveQuestion(int by)
{
    const int at = m_questionList->currentRow();
    const int to = at + by;
    // Both ends are refused: moving row 0 up gives -1, and moving the last one down gives the size
    // of the set.
    if (!m_editable || at < 0 || to < 0 || static_cast<std::size_t>(to) >= m_set.questions.size())
        return;
    m_history.changing(snapshot(), "перенос вопроса " + std::to_string(at + 1));
    std::swap(m_set.questions[static_cast<std::size_t>(at)], m_set.questions[static_cast<std::size_t>(to)]);
    fillList();
    // Follows the moved question, as fillList has kept the old row, where its neighbour now
    // stands.
    m_questionList->setCurrentRow(to);
    changed();
}

void QuestionsTab::moveOption(int option, int by)
{
    const int at = m_questionList->currentRow();
    const int to = option + by;
    if (!m_editable || at < 0 || to < 0 || to > 3)
        return;
    m_history.changing(snapshot(),
        "перенос варианта " + std::to_string(option + 1) + " в вопросе " + std::to_string(at + 1));
    EditedQuestion &question = m_set.questions[static_cast<std::size_t>(at)];
    // Read once, since both branches compare with the option marked before the swap. With option 1
    // right, moving it up marks 0, and moving option 2 up into its place marks 2. A line naming no
    // option matches neither branch and stays as it is.
    const std::optional<std::size_t> right = question.rightOption();
    std::swap(
        question.options[static_cast<std::size_t>(option)], question.options[static_cast<std::size_t>(to)]);
    // The right answer moves with its text.
    if (right == static_cast<std::size_t>(option))
        question.setRightOption(static_cast<std::size_t>(to));
    else if (right == static_cast<std::size_t>(to))
        question.setRightOption(static_cast<std::size_t>(option));
    // Called directly: the current row has not changed, so no signal would refresh the fields.
    showQuestion(at);
    // The focus goes with the text, to the row it now occupies.
    m_options[static_cast<std::size_t>(to)].text->setFocus();
    changed();
}

// Asks before saving questions that the test would read otherwise than
// meant: true when there are none or the teacher saves them all the same.
bool QuestionsTab::mayBeMisread()
{
    QStringList problems;
    for (const QuestionWarning &warning : misreadWarnings(m_set))
        problems << QStringLiteral("строка %1: %2").arg(number(warning.line), kit::fromUtf8(warning.message));
    // cutLineWarning starts with a capital letter; here it is made small, to match the other
    // entries of the list.
    for (const std::size_t line : m_cutLines)
        problems << cutLineWarning(line).replace(0, 1, QStringLiteral("с"));
    if (problems.isEmpty())
        return true;
    QString prompt = QStringLiteral("Тест прочтёт эти вопросы не так, как, видимо, задумано:");
    for (qsizetype i = 0; i < std::min<qsizetype>(problems.size(), kMisreadListed); ++i)
        prompt += QStringLiteral("\n• ") + problems[i];
    // With 11 problems, 8 are listed and the last line counts the other 3.
    if (problems.size() > static_cast<qsizetype>(kMisreadListed))
        prompt += QStringLiteral("\n• и ещё замечаний: %1.")
                      .arg(number(static_cast<std::size_t>(problems.size()) - kMisreadListed));
    prompt += QStringLiteral("\n\nВсё равно сохранить?");
    return kit::askYesNo(prompt, kTitle, this);
}

bool QuestionsTab::save()
{
    if (!m_editable)
        return false;
    if (!mayBeMisread()) {
        announce(QStringLiteral("Вопросы не сохранены."));
        return false;
    }
    // Saving can still fail after the teacher agrees; m_unsaved and m_cutLines are cleared only
    // further down, after success.
    const biotest::Status saved = saveQuestions(m_set, questionFile());
    check();
    if (!saved) {
        const QString message = kit::fromUtf8(saved.message());
        say(message);
        announce(QStringLiteral("Не сохранено. ") + message);
        return false;
    }
    m_unsaved = false;
    m_cutLines.clear(); // what was cut is what the file now holds
    // Checked a second time because m_cutLines is now empty, and the warning list must be rebuilt
    // without those lines.
    check();
    // Has to follow check(), which sets the label anew; the next check takes this addition away
    // again.
    m_verdictLabel->setText(m_verdictLabel->text() + QStringLiteral(" Сохранено; прежний файл — t1.bak."));
    announce(QStringLiteral("Вопросы сохранены; прежний файл — t1.bak."));
    return true;
}

void QuestionsTab::takeTheTest()
{
    // The trial uses the set on the screen, unsaved edits included, and leaves the class's
    // question file alone.
    const QuestionVerdict verdict = testVerdict(m_set, questionFile());
    if (!verdict.status) {
        say(kit::fromUtf8(verdict.status.message()));
        return;
    }
    // Tested before m_testFolder is replaced below: that would delete the folder under a test
    // still running.
    if (m_test.state() != QProcess::NotRunning) {
        say(QStringLiteral("Тест уже запущен: закончите его или закройте."));
        return;
    }
    // A folder of its own, so that the class's t2.txt gets no record.
    m_testFolder = std::make_unique<QTemporaryDir>();
    QFile questions(m_testFolder->filePath(QStringLiteral("t1.txt")));
    // `lost` needs no look here, since testVerdict fails whenever a line would be lost.
    const std::string bytes = questionFileBytes(m_set).bytes;
    // A write that stores fewer bytes than given counts as a failure, so the trial never starts on
    // part of the questions.
    if (!m_testFolder->isValid() || !questions.open(QIODevice::WriteOnly)
        || questions.write(bytes.data(), static_cast<qint64>(bytes.size()))
            != static_cast<qint64>(bytes.size())) {
        say(QStringLiteral("Вопросы для пробного теста не удаётся записать во временную папку."));
        m_testFolder.reset();
        return;
    }
    // Closing flushes QFile's buffer, so the whole file is on disk before the test starts.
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
    // A process that does not start sends no finished signal, so the folder is dropped here.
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

void QuestionsTab::announceEdit(const QString &phrase)
{
    // The command's words and, when it changed it, what the test will say
    // now, in one phrase: of two told at once a screen reader may keep only
    // the later.
    const QString before = m_verdictLabel->text();
    // Does at once the check that changed() has scheduled and stops its timer, so the same verdict
    // is not spoken again after the pause. The set must already be changed by now, or the two
    // verdicts could not differ.
    check();
    const QString after = m_verdictLabel->text();
    announce(after == before ? phrase : phrase + QLatin1Char(' ') + after);
}

void QuestionsTab::announce(const QString &phrase)
{
    kit::announce(this, phrase);
}

} // namespace teacher
