// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QSortFilterProxyModel>

namespace teacher {

// The rows of one class (or of all), whose name line holds the searched
// text, sorted by the column's own order (numbers as numbers, grades best
// first, classes as a school orders them).
class JournalFilter : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit JournalFilter(QObject *parent = nullptr);

    // An empty class shows every row.
    void setSchoolClass(const QString &schoolClass);
    void setSearch(const QString &text);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
    QString m_schoolClass;
    QString m_search;
};

} // namespace teacher
