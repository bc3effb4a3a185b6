// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "teacher/pupils.h"

#include <QSortFilterProxyModel>

#include <optional>

namespace teacher {

class JournalModel;

// The rows of one class (or of all, or of those without one), whose name
// line holds the searched text (both folded for matching: «Семен» finds
// «Семён»), every attempt or each pupil's last or best, sorted by the
// column's own order (numbers as numbers, grades best first, classes as a
// school orders them).
class JournalFilter : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit JournalFilter(QObject *parent = nullptr);

    // An empty class shows every row; withoutClass() those without a class.
    void setSchoolClass(const QString &schoolClass);
    static QString withoutClass() { return QStringLiteral("\n"); }
    void setSearch(const QString &text);
    // No value shows every attempt.
    void setAttemptChoice(std::optional<AttemptChoice> choice);
    // Rows before this one are not shown: 0 shows all, the lesson's first
    // row this lesson's.
    void setFirstRow(int row);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
    QString m_schoolClass;
    QByteArray m_search;
    std::optional<AttemptChoice> m_attempts;
    int m_firstRow = 0;
    // The source as the journal's model, whose numbers sort without QVariant.
    const JournalModel *m_journal = nullptr;
};

} // namespace teacher
