// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "journal_model.h"

#include "teacher/class_summary.h"
#include "teacher/school_class.h"

#include "biotest/grading.h"

#include "platform/fromutf8.h"

#include <QFont>

#include <algorithm>

namespace teacher {

// Feeds the journal to Qt views as a table, reading records in place through m_journal, which must
// outlive the model. After the journal is refreshed, update() compares the new row count with
// m_rows and either resets the table or appends rows. In both cases indexPupils() brings the pupil
// index and the class set up to m_rows. data(), numberToSortBy() and record() then answer from the
// journal, the copy in m_unfinished and the pupil index, so these must agree on the number of
// rows.
JournalModel::JournalModel(const Journal &journal, QObject *parent)
    : QAbstractTableModel(parent)
    , m_journal(journal)
    , m_classes(classBefore)
{
}

void JournalModel::update(JournalChange::Kind kind)
{
    if (kind == JournalChange::Kind::Unchanged)
        return;
    // Read before m_unfinished is replaced below: an unfinished row shown earlier is already in
    // the pupil index, which has no way to take one row out, so it forces a reset.
    const bool hadUnfinished = m_unfinished.has_value();
    std::optional<JournalRecord> unfinished = m_journal.contents().unfinishedRecord();
    const int before = m_rows;
    // The unfinished record takes one row after the finished ones: 10 records and an unfinished
    // one give 11 rows.
    const int after = static_cast<int>(m_journal.contents().records().size()) + (unfinished ? 1 : 0);
    // A record left unfinished may come back as another one: read again,
    // as when the file was read from its start.
    if (kind != JournalChange::Kind::Appended || after < before || hadUnfinished) {
        beginResetModel();
        m_unfinished = std::move(unfinished);
        m_rows = after;
        m_pupils.clear();
        // Classes are only ever inserted one by one, so a class that is gone from the file leaves
        // the set only by this clearing.
        m_classes.clear();
        // A reset forgets the lesson's first row; the caller has to set it again after update().
        m_lessonStart = kNoLesson;
        m_anyWithoutClass = false;
        // Capacity rather than size: the parser reserves its records from a byte count, so the
        // index gets room for records still to be read as well.
        m_pupils.reserve(m_journal.contents().records().capacity());
        // Needs m_rows and m_unfinished already set, since it reads rows through record() up to
        // m_rows.
        indexPupils();
        endResetModel();
        return;
    }
    // Appended: the rows shown stay; the new ones join their pupils, whose
    // earlier rows change their count of attempts and which is last or best.
    m_unfinished = std::move(unfinished);
    // Equal counts mean that no row was added, so nothing is signalled.
    if (after > before) {
        // Qt takes the last row inclusively: going from 10 rows to 12 inserts rows 10 to 11.
        // m_rows changes between the begin and end calls, as Qt requires of an insertion.
        beginInsertRows(QModelIndex(), before, after - 1);
        m_rows = after;
        indexPupils();
        endInsertRows();
        // If a pupil has rows 2 and 7 and row 12 is new, rows 2 and 7 are signalled; the new row
        // itself is already covered by the insertion.
        for (int row = before; row < after; ++row)
            for (const std::size_t earlier : m_pupils.rowsOf(m_pupils.pupilOf(static_cast<std::size_t>(row))))
                if (static_cast<int>(earlier) < before)
                    Q_EMIT dataChanged(index(static_cast<int>(earlier), 0),
                        index(static_cast<int>(earlier), ColumnCount - 1));
    }
}

// Continues from the number of rows the index already holds, so the same loop serves a cleared
// index and an appended one. Rows must go in without gaps, because PupilIndex numbers them by the
// order of adding.
void JournalModel::indexPupils()
{
    for (auto row = m_pupils.rowCount(); row < static_cast<std::size_t>(m_rows); ++row) {
        const JournalRecord &r = record(static_cast<int>(row));
        m_pupils.add(r);
        if (r.schoolClass.empty())
            m_anyWithoutClass = true;
        else
            m_classes.insert(r.schoolClass);
    }
}

void JournalModel::setLessonStart(std::size_t row)
{
    if (row == m_lessonStart)
        return;
    const auto [first, last] = std::minmax(row, m_lessonStart);
    m_lessonStart = row;
    const int end = std::min(static_cast<int>(last), m_rows) - 1;
    if (end >= static_cast<int>(first))
        Q_EMIT dataChanged(index(static_cast<int>(first), 0), index(end, ColumnCount - 1));
}

// The row must be from 0 to m_rows - 1; past the finished records it is taken to be the unfinished
// one, which must then exist. The reference points into the journal or into m_unfinished, so do
// not keep it across a refresh or an update().
const JournalRecord &JournalModel::record(int row) const
{
    const auto &records = m_journal.contents().records();
    if (static_cast<std::size_t>(row) < records.size())
        return records[static_cast<std::size_t>(row)];
    return *m_unfinished;
}

// Must give the same values as the kSortRole branch of data() for these columns, or the two ways
// of sorting would disagree.
std::optional<qint64> JournalModel::numberToSortBy(int row, int column) const
{
    const JournalRecord &r = record(row);
    switch (column) {
    case NumberColumn:
    case LessonColumn:
        return static_cast<qint64>(r.number);
    case PercentColumn:
        return r.percentage;
    case GradeColumn:
        return static_cast<qint64>(gradeIndexOf(r.grade));
    case MarkColumn:
        return biotest::markFor(r.percentage);
    case AttemptsColumn:
        return static_cast<qint64>(m_pupils.rowsOf(m_pupils.pupilOf(static_cast<std::size_t>(row))).size());
    default:
        return std::nullopt;
    }
}

int JournalModel::rowCount(const QModelIndex &parent) const
{
    // A table has no rows below a cell, so a valid parent gets 0.
    return parent.isValid() ? 0 : m_rows;
}

int JournalModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant JournalModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows)
        return {};
    const JournalRecord &r = record(index.row());
    const auto row = static_cast<std::size_t>(index.row());
    const auto attempts = static_cast<qulonglong>(m_pupils.rowsOf(m_pupils.pupilOf(row)).size());
    // kNoLesson is the largest size_t, so no row reaches it; with a start of 5, rows 5 and later
    // are in the lesson.
    const bool inLesson = row >= m_lessonStart;
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
        switch (index.column()) {
        case NumberColumn:
            return QString::number(r.number);
        case NameColumn:
            // The class stands in its own column.
            return kit::fromUtf8(nameWithoutClass(r.nameAndClass));
        case ClassColumn:
            return kit::fromUtf8(r.schoolClass);
        case PercentColumn:
            return QString::number(r.percentage);
        case GradeColumn:
            return kit::fromUtf8(biotest::gradeWord(r.grade));
        case MarkColumn:
            return QString::number(biotest::markFor(r.percentage));
        case AttemptsColumn:
            return QString::number(attempts);
        case LessonColumn:
            return inLesson ? QStringLiteral("за этот урок") : QString();
        }
    }
    // Numbers are returned as numbers, not as the text shown: as text, 100 would sort before 20.
    if (role == kSortRole) {
        switch (index.column()) {
        case NumberColumn:
        // Record numbers rise in file order, so sorting by this column keeps the lesson's rows
        // together.
        case LessonColumn:
            return static_cast<qulonglong>(r.number);
        case NameColumn:
            // The whole name line, though the cell shows the name without the class.
            return kit::fromUtf8(r.nameAndClass);
        case ClassColumn:
            return kit::fromUtf8(r.schoolClass);
        case PercentColumn:
            return r.percentage;
        case GradeColumn:
            return static_cast<int>(gradeIndexOf(r.grade));
        case MarkColumn:
            return biotest::markFor(r.percentage);
        case AttemptsColumn:
            return attempts;
        }
    }
    if (role == kFoldedNameRole)
        return QByteArray::fromStdString(foldForMatching(r.nameAndClass));
    if (role == kLastAttemptRole)
        return m_pupils.isChosen(row, AttemptChoice::Last);
    if (role == kBestAttemptRole)
        return m_pupils.isChosen(row, AttemptChoice::Best);
    if (role == Qt::TextAlignmentRole
        && (index.column() == NumberColumn || index.column() == PercentColumn || index.column() == MarkColumn
            || index.column() == AttemptsColumn))
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    if (role == Qt::FontRole && inLesson) {
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    return {};
}

QVariant JournalModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case NumberColumn:
        return QStringLiteral("№");
    case NameColumn:
        return QStringLiteral("Ученик");
    case ClassColumn:
        return QStringLiteral("Класс");
    case PercentColumn:
        return QStringLiteral("Процент");
    case GradeColumn:
        return QStringLiteral("Оценка");
    case MarkColumn:
        return QStringLiteral("Отметка");
    case AttemptsColumn:
        return QStringLiteral("Попыток");
    case LessonColumn:
        return QStringLiteral("Новые");
    }
    return {};
}

} // namespace teacher
