// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "journal_filter.h"

#include "journal_model.h"

#include "teacher/class_summary.h"

namespace teacher {

JournalFilter::JournalFilter(QObject *parent)
    : QSortFilterProxyModel(parent)
{
    setSortRole(JournalModel::kSortRole);
    setSortLocaleAware(true);
    connect(this, &QSortFilterProxyModel::sourceModelChanged, this,
        [this] { m_journal = qobject_cast<const JournalModel *>(sourceModel()); });
}

// A class, a search or a choice of attempts leaves rows out all over the
// table: the rows are mapped afresh (invalidate()), since invalidateFilter()
// would tell the view of each run of rows left out, one at a time, which on
// a long journal takes seconds (a letter typed in the search, 45,000
// records: 820 ms against 20).
void JournalFilter::setSchoolClass(const QString &schoolClass)
{
    if (schoolClass == m_schoolClass)
        return;
    m_schoolClass = schoolClass;
    invalidate();
}

void JournalFilter::setSearch(const QString &text)
{
    const QByteArray search = QByteArray::fromStdString(foldForMatching(text.toStdString()));
    if (search == m_search)
        return;
    m_search = search;
    invalidate();
}

void JournalFilter::setFirstRow(int row)
{
    if (row == m_firstRow)
        return;
    m_firstRow = row;
    invalidateFilter();
}

void JournalFilter::setAttemptChoice(std::optional<AttemptChoice> choice)
{
    m_attempts = choice;
    invalidate();
}

bool JournalFilter::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    if (sourceRow < m_firstRow)
        return false;
    const QAbstractItemModel *model = sourceModel();
    if (!m_schoolClass.isEmpty()) {
        const QString schoolClass =
            model->index(sourceRow, JournalModel::ClassColumn, sourceParent).data().toString();
        if (schoolClass != (m_schoolClass == withoutClass() ? QString() : m_schoolClass))
            return false;
    }
    const QModelIndex name = model->index(sourceRow, JournalModel::NameColumn, sourceParent);
    if (m_attempts
        && !name.data(*m_attempts == AttemptChoice::Last ? JournalModel::kLastAttemptRole
                                                         : JournalModel::kBestAttemptRole)
                .toBool())
        return false;
    return m_search.isEmpty() || name.data(JournalModel::kFoldedNameRole).toByteArray().contains(m_search);
}

bool JournalFilter::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    if (m_journal) {
        if (const auto a = m_journal->numberToSortBy(left.row(), left.column()))
            return *a < *m_journal->numberToSortBy(right.row(), right.column());
    }
    if (left.column() == JournalModel::ClassColumn) {
        const QByteArray a = left.data(JournalModel::kSortRole).toString().toUtf8();
        const QByteArray b = right.data(JournalModel::kSortRole).toString().toUtf8();
        if (a != b)
            return classBefore(a.toStdString(), b.toStdString());
        return left.row() < right.row();
    }
    return QSortFilterProxyModel::lessThan(left, right);
}

} // namespace teacher
