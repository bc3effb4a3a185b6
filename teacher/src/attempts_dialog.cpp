// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "attempts_dialog.h"

#include "journal_model.h"

#include "teacher/journal_source.h"
#include "teacher/question_facility.h"

#include "platform/fromutf8.h"

#include <QDateTime>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace teacher {

namespace {

// Builds a dialog that lists one pupil's attempts in an upper table and shows the answers of the
// selected attempt in a lower one. The constructor does the gathering: it takes the pupil's
// journal rows, joins each with its detail record where there is one, and stores the results in
// m_details in the order of the table's rows. From then on a change of the current cell passes its
// row to showAnswers, which uses it as an index into m_details, so the two must keep the same
// order. The fingerprints in m_asked decide whether question and option texts may be shown beside
// the letters.
enum AttemptColumn {
    NumberColumn,
    TimeColumn,
    ComputerColumn,
    AccountColumn,
    PercentColumn,
    GradeColumn,
    MarkColumn
};

// Common set-up of both tables: no rows yet, one column per header, cells that cannot be edited
// and one whole row selected at a time. The parent owns the table.
QTableWidget *table(
    QWidget *parent, const char *name, const QString &accessibleName, const QStringList &headers)
{
    auto *control = new QTableWidget(0, static_cast<int>(headers.size()), parent);
    control->setObjectName(QString::fromLatin1(name));
    control->setAccessibleName(accessibleName);
    control->setHorizontalHeaderLabels(headers);
    control->setEditTriggers(QAbstractItemView::NoEditTriggers);
    control->setSelectionBehavior(QAbstractItemView::SelectRows);
    control->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab moves on to the next control instead of walking through the cells, so the keyboard can
    // leave the table.
    control->setTabKeyNavigation(false);
    control->setWordWrap(false);
    control->verticalHeader()->hide();
    // The journal's row height.
    control->verticalHeader()->setDefaultSectionSize(control->fontMetrics().height() + 6);
    control->horizontalHeader()->setStretchLastSection(true);
    return control;
}

// "2027-01-04T09:15:00+03:00" as the teacher reads it: "04.01.2027 09:15:00".
QString shownTime(const std::string &finishedAt)
{
    // The first 19 characters are the date and the time to the second. Cutting off the offset
    // keeps the clock time as it was written, with no conversion to this computer's zone; a
    // shorter text is taken whole.
    const QDateTime time =
        QDateTime::fromString(kit::fromUtf8(finishedAt.substr(0, 19)), QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    // A text that does not parse as a time is shown unchanged rather than left blank.
    return time.isValid() ? time.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")) : kit::fromUtf8(finishedAt);
}

} // namespace

AttemptsDialog::AttemptsDialog(const JournalModel &model, const JournalSource &source,
    std::optional<AskedQuestions> asked, int row, QWidget *parent)
    : QDialog(parent)
    , m_note(new QLabel(this))
    , m_attempts(table(this, "attemptsTable", QStringLiteral("Попытки"),
          {QStringLiteral("№"), QStringLiteral("Дата и время"), QStringLiteral("Компьютер"),
              QStringLiteral("Учётная запись"), QStringLiteral("Процент"), QStringLiteral("Оценка"),
              QStringLiteral("Отметка")}))
    , m_answersCaption(new QLabel(this))
    , m_answers(table(this, "answersTable", QStringLiteral("Ответы попытки"),
          {QStringLiteral("Вопрос"), QStringLiteral("Ответ"), QStringLiteral("Верно"),
              QStringLiteral("Текст вопроса")}))
    , m_asked(std::move(asked))
{
    setObjectName(QStringLiteral("attemptsDialog"));
    const JournalRecord &chosen = model.record(row);
    setWindowTitle(QStringLiteral("Попытки ученика — ") + kit::fromUtf8(chosen.nameAndClass));
    m_note->setObjectName(QStringLiteral("attemptsNote"));
    m_note->setWordWrap(true);
    m_note->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // A label takes no focus by default; with this the note can be reached by Tab and its text
    // selected from the keyboard.
    m_note->setFocusPolicy(Qt::TabFocus);
    m_answersCaption->setObjectName(QStringLiteral("answersCaption"));
    // The mnemonic that showAnswers puts into the caption («&Ответы…») moves the focus to the
    // answers table.
    m_answersCaption->setBuddy(m_answers);

    const PupilIndex &pupils = model.pupils();
    // From the journal row to its pupil, then to all of that pupil's rows, in file order. This
    // refers to the index's own list, so the index must not change while the loop runs.
    const std::vector<std::size_t> &rows = pupils.rowsOf(pupils.pupilOf(static_cast<std::size_t>(row)));
    m_attempts->setRowCount(static_cast<int>(rows.size()));
    std::size_t withDetails = 0;
    int current = 0;
    for (int attempt = 0; attempt < static_cast<int>(rows.size()); ++attempt) {
        const int modelRow = static_cast<int>(rows[static_cast<std::size_t>(attempt)]);
        // The attempt the dialog was opened on is the one selected at the start.
        if (modelRow == row)
            current = attempt;
        std::optional<biotest::DetailRecord> detail;
        if (const auto line = source.detailOf(static_cast<std::size_t>(modelRow)))
            detail = source.details().record(*line);
        withDetails += detail ? 1 : 0;
        // Reads the text the journal model itself displays, so an attempt looks the same here as
        // in the journal.
        const auto cell = [&model, modelRow](
                              int column) { return model.index(modelRow, column).data().toString(); };
        // The order must follow AttemptColumn and the headers given to the table. Without a detail
        // record the time cell says so, and the computer and account stay empty.
        const QStringList cells = {cell(JournalModel::NumberColumn),
            detail ? shownTime(detail->finishedAt) : QStringLiteral("нет подробностей"),
            detail ? kit::fromUtf8(detail->computer) : QString(),
            detail ? kit::fromUtf8(detail->account) : QString(), cell(JournalModel::PercentColumn),
            cell(JournalModel::GradeColumn), cell(JournalModel::MarkColumn)};
        for (int column = 0; column < cells.size(); ++column) {
            auto *item = new QTableWidgetItem(cells[column]);
            if (column == NumberColumn || column == PercentColumn || column == MarkColumn)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_attempts->setItem(attempt, column, item);
        }
        // An empty entry is stored too, otherwise the later attempts would show each other's
        // answers. The move comes last because the cells above still read the record.
        m_details.push_back(std::move(detail));
    }
    m_attempts->resizeColumnsToContents();

    const QString detailFile = QString::fromLatin1(biotest::kDetailJournalName);
    QString note = QStringLiteral("Попыток: %1.").arg(rows.size());
    // Either the whole detail journal is absent, or some attempts have no record in it: with 5
    // attempts and 3 records the note speaks of 2. When every attempt has one, only the count is
    // shown.
    if (!source.details().present())
        note +=
            QStringLiteral(" Дату и время, компьютер и ответы каждой попытки записывает журнал подробностей "
                           "%1 рядом с t2.txt; в папке теста его нет (его ведёт тест, начиная с этой "
                           "версии). Здесь только то, что есть в t2.txt: процент и оценка.")
                .arg(detailFile);
    else if (withDetails < rows.size())
        note += QStringLiteral(" Для %1 из них в журнале подробностей %2 строки нет (записаны раньше, чем он "
                               "появился, или его строка ещё не дописана).")
                    .arg(rows.size() - withDetails)
                    .arg(detailFile);
    m_note->setText(note);

    // Connected after the table is filled, when m_details already has an entry for each row. Of
    // the signal's arguments only the first, the new current row, is used.
    connect(
        m_attempts, &QTableWidget::currentCellChanged, this, [this](int attempt) { showAnswers(attempt); });
    m_attempts->setCurrentCell(current, 0);
    // Called directly as well, so that the answers appear whether or not setCurrentCell changed
    // the current cell. A repeated call does no harm, since showAnswers rebuilds its table from
    // nothing.
    showAnswers(current);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("Закрыть"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_note);
    layout->addWidget(m_attempts, 1);
    layout->addWidget(m_answersCaption);
    layout->addWidget(m_answers, 2);
    layout->addWidget(buttons);
    resize(720, 560);
    // Up and down go through the attempts, each with its answers below.
    m_attempts->setFocus();
}

void AttemptsDialog::showAnswers(int attempt)
{
    m_answers->setRowCount(0);
    // The row may be -1 when no cell is current, and an attempt may have no detail record; both
    // lead to the empty, disabled table.
    const bool any = attempt >= 0 && attempt < static_cast<int>(m_details.size())
        && m_details[static_cast<std::size_t>(attempt)];
    m_answers->setEnabled(any);
    if (!any) {
        m_answersCaption->setText(QStringLiteral("Ответы этой попытки не записаны."));
        return;
    }
    const biotest::DetailRecord &detail = *m_details[static_cast<std::size_t>(attempt)];
    // The texts count as known when the attempt's fingerprint equals any of those of the present
    // questions. Otherwise question and option numbers could point at other texts, so only letters
    // are shown.
    const bool known = m_asked
        && std::find(m_asked->fingerprints.begin(), m_asked->fingerprints.end(), detail.fingerprint)
            != m_asked->fingerprints.end();
    m_answersCaption->setText(
        QStringLiteral("&Ответы попытки № %1").arg(m_attempts->item(attempt, NumberColumn)->text())
        + (known ? QStringLiteral(":")
                 : QStringLiteral(
                     " (вопросы в t1.txt с тех пор изменились: показаны только буквы ответов):")));
    m_answers->setRowCount(static_cast<int>(detail.answers.size()));
    for (int q = 0; q < static_cast<int>(detail.answers.size()); ++q) {
        const biotest::AnswerGiven &answer = detail.answers[static_cast<std::size_t>(q)];
        const auto question = static_cast<std::size_t>(q);
        QString chosen =
            answer.chosen ? kit::fromUtf8(optionLetter(*answer.chosen)) : QStringLiteral("нет ответа");
        if (known && answer.chosen) {
            // An option most often starts with its own letter, «а) …».
            const QString option = kit::fromUtf8(m_asked->options[question][*answer.chosen]);
            chosen = option.startsWith(chosen) ? option : chosen + QStringLiteral(") ") + option;
        }
        const QStringList cells = {QString::number(q + 1), chosen,
            answer.right ? QStringLiteral("верно") : QStringLiteral("неверно"),
            known ? kit::fromUtf8(m_asked->prompts[question]) : QString()};
        for (int column = 0; column < cells.size(); ++column) {
            auto *item = new QTableWidgetItem(cells[column]);
            // Words do not wrap in these tables, so a long question may be cut short in its cell;
            // the tooltip holds it whole.
            item->setToolTip(cells[column]);
            m_answers->setItem(q, column, item);
        }
    }
    m_answers->resizeColumnToContents(1);
}

} // namespace teacher
