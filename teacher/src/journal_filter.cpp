// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "journal_filter.h"

#include "journal_model.h"
#include "row_order_job.h"

#include "teacher/class_summary.h"

#include "platform/fromutf8.h"

#include <QElapsedTimer>

#include <algorithm>

namespace teacher {

namespace {

// How long a slice of work lasts: the window answers between slices. The
// work is checked against the clock every so many units.
constexpr qint64 kStepMilliseconds = 25;
// Smaller portions would ask the clock more often, larger ones could overrun the slice. At a cost
// of 12 a pair, a portion is about 341 comparisons of names.
constexpr std::int64_t kWorkBetweenLooks = 4096;
// Two names compared cost as many rows filtered, or pairs of numbers.
constexpr int kNameCompareCost = 12;
// Rows that came in filtered within the call: a slice of a long log read.
constexpr std::size_t kRowsFilteredAtOnce = 30000;
// Rows that came in, or changed, placed one at a time; more are placed by a
// job, as a new order is.
constexpr int kRowsPlacedAtOnce = 64;

QString searchNote()
{
    return QStringLiteral("Поиск…");
}

QString sortNote()
{
    return QStringLiteral("Сортировка…");
}

} // namespace

JournalFilter::JournalFilter(QObject *parent)
    : QAbstractProxyModel(parent)
{
    // A single shot of zero length fires once the event loop has dealt with the events waiting.
    // runJob() starts it again after each unfinished slice, so input and painting get their turn
    // in between.
    m_stepTimer.setSingleShot(true);
    m_stepTimer.setInterval(0);
    connect(&m_stepTimer, &QTimer::timeout, this, &JournalFilter::step);
}

// Defined here because the unique_ptr needs the complete RowOrderJob to delete it, and the header
// just declares that class.
JournalFilter::~JournalFilter() = default;

void JournalFilter::setSourceModel(QAbstractItemModel *source)
{
    // While this is set, swapIn() stores the rows without layout signals, which must not be sent
    // in the middle of a model reset.
    m_resetting = true;
    beginResetModel();
    if (sourceModel())
        disconnect(sourceModel(), nullptr, this, nullptr);
    m_job.reset();
    m_rows.clear();
    m_shownAtValid = false;
    QAbstractProxyModel::setSourceModel(source);
    // Null for no source and for a model of another type; the filter then has no rows and no
    // columns.
    m_journal = qobject_cast<const JournalModel *>(source);
    if (m_journal) {
        connect(
            m_journal, &QAbstractItemModel::modelAboutToBeReset, this, &JournalFilter::sourceAboutToBeReset);
        connect(m_journal, &QAbstractItemModel::modelReset, this, &JournalFilter::sourceReset);
        connect(m_journal, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex &, int first, int last) { sourceRowsInserted(first, last); });
        connect(m_journal, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &topLeft, const QModelIndex &bottomRight) {
                sourceDataChanged(topLeft.row(), bottomRight.row());
            });
        startJob(searchNote());
    } else {
        setNote(QString());
    }
    m_resetting = false;
    endResetModel();
}

void JournalFilter::setSchoolClass(const QString &schoolClass)
{
    // The marker for pupils without a class is kept as a flag beside an empty class name, because
    // an empty name alone means all classes.
    const bool without = schoolClass == withoutClass();
    const std::string chosen = without ? std::string() : schoolClass.toStdString();
    if (without == m_withoutClass && chosen == m_schoolClass)
        return;
    m_withoutClass = without;
    m_schoolClass = chosen;
    startJob(searchNote());
}

// When the new text contains the old one, a row that holds the new text also holds the old, so the
// rows shown are enough to search: «ива» to «иван» narrows, «ива» to «ван» starts from all rows.
// While a job is under way the rows shown belong to an earlier request and cannot be used.
void JournalFilter::setSearch(const QString &text)
{
    std::string search = foldForMatching(text.toStdString());
    if (search == m_search)
        return;
    // A letter typed on: only the rows shown can still be found.
    const bool narrower = !busy() && search.find(m_search) != std::string::npos;
    // Stored before the job starts, since accepts() reads it from the first slice on.
    m_search = std::move(search);
    if (narrower)
        startJob(searchNote(), {}, m_rows);
    else
        startJob(searchNote());
}

void JournalFilter::setFirstRow(int row)
{
    if (row == m_firstRow)
        return;
    m_firstRow = row;
    startJob(searchNote());
}

void JournalFilter::setAttemptChoice(std::optional<AttemptChoice> choice)
{
    if (choice == m_attempts)
        return;
    m_attempts = choice;
    startJob(searchNote());
}

// Rows sorted again also pass through accepts() again, which fills m_keys with the new column's
// numbers. While a job is under way the rows shown may not match the filters, so all source rows
// are taken instead.
void JournalFilter::sort(int column, Qt::SortOrder order)
{
    if (column == m_sortColumn && order == m_sortOrder)
        return;
    m_sortColumn = column;
    m_sortOrder = order;
    // The same rows in another order, unless a filter is still under way.
    if (busy() || showsEveryRowInFileOrder())
        startJob(sortNote());
    else
        startJob(sortNote(), {}, m_rows);
}

// Decides whether a row is shown and, as a side effect, records its number for the current sort in
// m_keys. A job must therefore accept a row before it compares it.
bool JournalFilter::accepts(int sourceRow) const
{
    if (sourceRow < m_firstRow)
        return false;
    const JournalRecord &r = m_journal->record(sourceRow);
    // Either the class has to be empty, or it has to equal the chosen one; with no class chosen
    // the second test lets all rows pass.
    if (m_withoutClass ? !r.schoolClass.empty() : !m_schoolClass.empty() && r.schoolClass != m_schoolClass)
        return false;
    if (m_attempts && !m_journal->pupils().isChosen(static_cast<std::size_t>(sourceRow), *m_attempts))
        return false;
    if (!m_search.empty() && foldForMatching(r.nameAndClass).find(m_search) == std::string::npos)
        return false;
    // A number to sort by is taken once per row filtered rather than at each
    // of the twenty comparisons a million rows take.
    if (m_sortColumn == JournalModel::NumberColumn || m_sortColumn == JournalModel::LessonColumn)
        return true;
    // Columns that have no number to sort by give no value and leave m_keys alone. The vector
    // grows to the whole journal at once, not row by row.
    if (const auto key = m_journal->numberToSortBy(sourceRow, m_sortColumn)) {
        if (static_cast<std::size_t>(sourceRow) >= m_keys.size())
            m_keys.resize(static_cast<std::size_t>(m_journal->rowCount()));
        m_keys[static_cast<std::size_t>(sourceRow)] = *key;
    }
    return true;
}

// A total order: two different rows are never equal, because a tie is settled by the source row.
// The binary searches in positionOf() and putIn() rely on this, and rows have to be sorted by it
// for them to work.
bool JournalFilter::less(int left, int right) const
{
    int order = 0;
    if (m_sortColumn == JournalModel::NameColumn) {
        order = QString::localeAwareCompare(kit::fromUtf8(m_journal->record(left).nameAndClass),
            kit::fromUtf8(m_journal->record(right).nameAndClass));
    } else if (m_sortColumn == JournalModel::ClassColumn) {
        const std::string &a = m_journal->record(left).schoolClass;
        const std::string &b = m_journal->record(right).schoolClass;
        order = a == b ? 0 : classBefore(a, b) ? -1 : 1;
    } else if (m_sortColumn == JournalModel::NumberColumn || m_sortColumn == JournalModel::LessonColumn) {
        const std::size_t a = m_journal->record(left).number;
        const std::size_t b = m_journal->record(right).number;
        order = a < b ? -1 : a > b ? 1 : 0;
    } else if (m_sortColumn >= 0) {
        const qint64 a = keyOf(left);
        const qint64 b = keyOf(right);
        order = a < b ? -1 : a > b ? 1 : 0;
    }
    // Turned round before the tie is settled: of rows 3 and 7 with equal values, 3 comes first in
    // both directions.
    if (m_sortOrder == Qt::DescendingOrder)
        order = -order;
    // Rows alike stay in the file's order, whichever way the column goes.
    return order != 0 ? order < 0 : left < right;
}

// Gives the number stored at acceptance even if the journal's has changed since, so that a changed
// row can still be found at its old place.
qint64 JournalFilter::keyOf(int sourceRow) const
{
    // Rows compared were accepted under this sort, their numbers kept then.
    if (static_cast<std::size_t>(sourceRow) < m_keys.size())
        return m_keys[static_cast<std::size_t>(sourceRow)];
    return m_journal->numberToSortBy(sourceRow, m_sortColumn).value_or(0);
}

bool JournalFilter::dependsOnAttempts() const
{
    return m_attempts.has_value() || m_sortColumn == JournalModel::AttemptsColumn;
}

// Runs from the first row to be shown to the end: with 10 rows and a first row of 7 it gives 7, 8,
// 9. A first row past the end gives an empty list.
std::vector<int> JournalFilter::allSourceRows() const
{
    std::vector<int> rows;
    const int count = m_journal ? m_journal->rowCount() : 0;
    rows.reserve(static_cast<std::size_t>(std::max(0, count - m_firstRow)));
    for (int row = std::max(0, m_firstRow); row < count; ++row)
        rows.push_back(row);
    return rows;
}

bool JournalFilter::showsEveryRowInFileOrder() const
{
    // A record's number is its place in the file.
    const bool fileOrder = m_sortColumn < 0
        || (m_sortOrder == Qt::AscendingOrder
            && (m_sortColumn == JournalModel::NumberColumn || m_sortColumn == JournalModel::LessonColumn));
    // With no sort column the direction does not matter, since less() then falls back to the
    // source row.
    return fileOrder && m_firstRow <= 0 && !m_withoutClass && m_schoolClass.empty() && m_search.empty()
        && !m_attempts;
}

// The rows in file order need neither accepts() nor less(), so they are swapped in without a job,
// and a job under way is dropped.
void JournalFilter::startJob(const QString &note)
{
    if (m_journal && showsEveryRowInFileOrder()) {
        m_job.reset();
        m_stepTimer.stop();
        swapIn(allSourceRows());
        setNote(QString());
        return;
    }
    startJob(note, {}, allSourceRows());
}

void JournalFilter::startJob(const QString &note, std::vector<int> base, std::vector<int> rows)
{
    if (!m_journal) {
        m_job.reset();
        return;
    }
    // Replaces an unfinished job. Its two functions read the filter's current settings, so a
    // change of settings has to start a new job: the old one would mix rows judged by both. The
    // lists are passed by value, so the rows shown stay untouched meanwhile.
    m_job = std::make_unique<RowOrderJob>(
        std::move(base), std::move(rows), [this](int row) { return accepts(row); },
        [this](int left, int right) { return less(left, right); },
        m_sortColumn == JournalModel::NameColumn ? kNameCompareCost : 1);
    m_jobNote = note; // told if the first slice does not finish it
    runJob();
}

void JournalFilter::step()
{
    // The timer can still fire after its job was dropped.
    if (m_job)
        runJob();
}

// Does one slice, then either asks for the next one through the timer or shows the result.
// startJob() calls it directly, so a short job is finished before the setter returns.
void JournalFilter::runJob()
{
    bool done = false;
    if (m_workPerStep > 0) {
        done = m_job->run(m_workPerStep);
    } else {
        QElapsedTimer clock;
        clock.start();
        // At least one portion is done before the clock is looked at, so a slice makes progress
        // even on a slow machine.
        do
            done = m_job->run(kWorkBetweenLooks);
        while (!done && clock.elapsed() < kStepMilliseconds);
    }
    if (!done) {
        setNote(m_jobNote);
        m_stepTimer.start();
        return;
    }
    std::vector<int> rows = m_job->takeResult();
    // Dropped before the rows are swapped in, so that whoever reacts to the layout signals finds
    // busy() false. The note is cleared last, when the complete rows are in place.
    m_job.reset();
    m_stepTimer.stop();
    swapIn(std::move(rows));
    setNote(QString());
}

void JournalFilter::setNote(const QString &note)
{
    // Slices of one job set the same note again; the signal is sent just when the text changes.
    if (note == m_note)
        return;
    m_note = note;
    Q_EMIT workChanged(m_note);
}

// Replaces the whole order and keeps selections on their records. If the selected row 2 shows
// source row 17 and the new order has 17 first, its index moves to row 0; if 17 is filtered out,
// the index becomes invalid.
void JournalFilter::swapIn(std::vector<int> rows)
{
    if (m_resetting) {
        m_rows = std::move(rows);
        m_shownAtValid = false;
        return;
    }
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::NoLayoutChangeHint);
    // Asked for after the signal, because views may create persistent indexes in answer to it.
    // Their source rows must be noted before m_rows is replaced.
    const QModelIndexList persistent = persistentIndexList();
    std::vector<int> sourceRows;
    sourceRows.reserve(static_cast<std::size_t>(persistent.size()));
    for (const QModelIndex &index : persistent)
        sourceRows.push_back(m_rows[static_cast<std::size_t>(index.row())]);
    m_rows = std::move(rows);
    m_shownAtValid = false;
    for (qsizetype i = 0; i < persistent.size(); ++i) {
        const int shown = shownAt(sourceRows[static_cast<std::size_t>(i)]);
        changePersistentIndex(
            persistent[i], shown < 0 ? QModelIndex() : createIndex(shown, persistent[i].column()));
    }
    Q_EMIT layoutChanged({}, QAbstractItemModel::NoLayoutChangeHint);
}

// Builds the reverse of m_rows in one pass when first needed after a change: rows 5, 2 of a source
// with six rows give -1, -1, 1, -1, -1, 0. Code that changes m_rows has to clear m_shownAtValid.
int JournalFilter::shownAt(int sourceRow) const
{
    if (!m_shownAtValid) {
        m_shownAt.assign(static_cast<std::size_t>(m_journal ? m_journal->rowCount() : 0), -1);
        for (std::size_t shown = 0; shown < m_rows.size(); ++shown)
            if (static_cast<std::size_t>(m_rows[shown]) < m_shownAt.size())
                m_shownAt[static_cast<std::size_t>(m_rows[shown])] = static_cast<int>(shown);
        m_shownAtValid = true;
    }
    return sourceRow >= 0 && static_cast<std::size_t>(sourceRow) < m_shownAt.size()
        ? m_shownAt[static_cast<std::size_t>(sourceRow)]
        : -1;
}

// The rows shown point to records that are about to go, so they and any job are dropped before the
// source changes. The reset opened here is closed in sourceReset().
void JournalFilter::sourceAboutToBeReset()
{
    m_resetting = true;
    beginResetModel();
    m_job.reset();
    m_stepTimer.stop();
    m_rows.clear();
    m_shownAtValid = false;
}

void JournalFilter::sourceReset()
{
    // Shown at once when it takes one slice; else the table stays empty
    // until the order is complete.
    startJob(searchNote());
    // Cleared after the first slice: a result found within it was just stored, while one found
    // later goes through the layout signals.
    m_resetting = false;
    endResetModel();
}

// Picks the cheapest way to bring in new rows: to a job under way, in one block after the last row
// shown, one by one, or through a new job that merges them into the rows shown.
void JournalFilter::sourceRowsInserted(int first, int last)
{
    if (m_job) {
        // The job's result will replace m_rows, so rows put there now would be lost.
        m_job->addRows(first, last);
        return;
    }
    const bool cheapOrder = m_sortColumn != JournalModel::NameColumn;
    std::vector<int> rows;
    for (int row = first; row <= last; ++row)
        rows.push_back(row);
    // Many rows of a long log read a slice at a time: placed as a new order
    // is, unless they go after all others (the file's order).
    if (rows.size() > static_cast<std::size_t>(m_workPerStep > 0 ? m_workPerStep : kRowsFilteredAtOnce)) {
        startJob(sortNote(), m_rows, std::move(rows));
        return;
    }
    rows.erase(
        std::remove_if(rows.begin(), rows.end(), [this](int row) { return !accepts(row); }), rows.end());
    if (rows.empty())
        return;
    if (!cheapOrder && rows.size() > static_cast<std::size_t>(kRowsPlacedAtOnce)) {
        startJob(sortNote(), m_rows, std::move(rows));
        return;
    }
    const auto byOrder = [this](int a, int b) { return less(a, b); };
    std::sort(rows.begin(), rows.end(), byOrder);
    // Both lists are sorted, so comparing the last row shown with the first new one is enough to
    // know that the whole block goes at the end. With 10 rows shown, 3 new ones are announced as
    // rows 10 to 12.
    if (m_rows.empty() || less(m_rows.back(), rows.front())) {
        const int at = static_cast<int>(m_rows.size());
        beginInsertRows(QModelIndex(), at, at + static_cast<int>(rows.size()) - 1);
        m_rows.insert(m_rows.end(), rows.begin(), rows.end());
        m_shownAtValid = false;
        endInsertRows();
    } else if (rows.size() <= static_cast<std::size_t>(kRowsPlacedAtOnce)) {
        for (const int row : rows)
            putIn(row);
    } else {
        startJob(sortNote(), m_rows, std::move(rows));
    }
}

// First tells the views that contents changed, then, if the attempts decide what is shown or in
// which order, places the changed rows again.
void JournalFilter::sourceDataChanged(int first, int last)
{
    if (!m_rows.empty()) {
        if (last - first < kRowsPlacedAtOnce) {
            for (int row = first; row <= last; ++row)
                if (const int shown = positionOf(row); shown >= 0)
                    Q_EMIT dataChanged(index(shown, 0), index(shown, columnCount() - 1));
        } else {
            Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
        }
    }
    if (!dependsOnAttempts())
        return;
    if (last - first >= kRowsPlacedAtOnce) {
        startJob(searchNote());
    } else if (m_job) {
        for (int row = first; row <= last; ++row)
            m_job->recheck(row);
    } else {
        for (int row = first; row <= last; ++row) {
            // Taken out before accepts() is called, which overwrites the number the row was placed
            // by; the search for its old place would then go astray.
            takeOut(row);
            if (accepts(row))
                putIn(row);
        }
    }
}

int JournalFilter::positionOf(int sourceRow) const
{
    const auto place = std::lower_bound(
        m_rows.begin(), m_rows.end(), sourceRow, [this](int a, int b) { return less(a, b); });
    // The search gives the first row not before sourceRow, which may be another row if this one is
    // not shown; hence the comparison.
    return place != m_rows.end() && *place == sourceRow ? static_cast<int>(place - m_rows.begin()) : -1;
}

void JournalFilter::takeOut(int sourceRow)
{
    const int shown = positionOf(sourceRow);
    if (shown < 0)
        return;
    beginRemoveRows(QModelIndex(), shown, shown);
    m_rows.erase(m_rows.begin() + shown);
    m_shownAtValid = false;
    endRemoveRows();
}

// The row must not be shown already, or it would appear twice.
void JournalFilter::putIn(int sourceRow)
{
    const auto place = std::upper_bound(
        m_rows.begin(), m_rows.end(), sourceRow, [this](int a, int b) { return less(a, b); });
    const int at = static_cast<int>(place - m_rows.begin());
    beginInsertRows(QModelIndex(), at, at);
    m_rows.insert(place, sourceRow);
    m_shownAtValid = false;
    endInsertRows();
}

QModelIndex JournalFilter::mapToSource(const QModelIndex &proxyIndex) const
{
    if (!proxyIndex.isValid() || !m_journal || proxyIndex.row() >= static_cast<int>(m_rows.size()))
        return {};
    return m_journal->index(m_rows[static_cast<std::size_t>(proxyIndex.row())], proxyIndex.column());
}

QModelIndex JournalFilter::mapFromSource(const QModelIndex &sourceIndex) const
{
    if (!sourceIndex.isValid() || sourceIndex.model() != m_journal)
        return {};
    // Uses the reverse list, not positionOf(), so mapping many indexes after a change costs one
    // pass and then one lookup each.
    const int shown = shownAt(sourceIndex.row());
    return shown < 0 ? QModelIndex() : createIndex(shown, sourceIndex.column());
}

QModelIndex JournalFilter::index(int row, int column, const QModelIndex &parent) const
{
    if (parent.isValid() || row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
        return {};
    return createIndex(row, column);
}

QModelIndex JournalFilter::parent(const QModelIndex &) const
{
    return {};
}

int JournalFilter::rowCount(const QModelIndex &parent) const
{
    // The rows of a table have no children, so a valid parent has none.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int JournalFilter::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() || !m_journal ? 0 : m_journal->columnCount();
}

bool JournalFilter::hasChildren(const QModelIndex &parent) const
{
    return !parent.isValid() && !m_rows.empty();
}

QVariant JournalFilter::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (!m_journal)
        return {};
    if (orientation == Qt::Horizontal)
        return m_journal->headerData(section, orientation, role);
    // A row's header comes from its source row, so it stays with the record however the table is
    // sorted.
    return section >= 0 && section < rowCount()
        ? m_journal->headerData(m_rows[static_cast<std::size_t>(section)], orientation, role)
        : QVariant();
}

} // namespace teacher
