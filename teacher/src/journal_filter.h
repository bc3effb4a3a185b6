// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "teacher/pupils.h"

#include <QAbstractProxyModel>
#include <QPointer>
#include <QTimer>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace teacher {

class JournalModel;
class RowOrderJob;

// The rows of one class (or of all, or of those without one), whose name
// line holds the searched text (both folded for matching: «Семен» finds
// «Семён»), every attempt or each pupil's last or best, sorted by the
// column's own order (numbers as numbers, grades best first, classes as a
// school orders them, names as the language orders them).
//
// A new filter or sort over a long journal is worked out a slice at a time
// between the window's events, the rows shown staying as they were until the
// new order is complete and then swapped in at once; a newer request drops
// the one under way. What fits in one slice (a journal of a school's ten
// years) is done within the call. Rows that come in join the order shown.
class JournalFilter : public QAbstractProxyModel
{
    Q_OBJECT
public:
    explicit JournalFilter(QObject *parent = nullptr);
    ~JournalFilter() override;

    // The source is a JournalModel, or none.
    void setSourceModel(QAbstractItemModel *source) override;

    // An empty class shows every row; withoutClass() those without a class.
    void setSchoolClass(const QString &schoolClass);
    static QString withoutClass() { return QStringLiteral("\n"); }
    void setSearch(const QString &text);
    // No value shows every attempt.
    void setAttemptChoice(std::optional<AttemptChoice> choice);
    // Rows before this one are not shown: 0 shows all, the lesson's first
    // row this lesson's.
    void setFirstRow(int row);
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // A filter or a sort still being worked out, and what to tell of it:
    // «Поиск…», «Сортировка…», or nothing once the rows shown are complete.
    bool busy() const noexcept { return m_job != nullptr; }
    QString workNote() const { return m_note; }
    // One slice of that work: what the event loop calls, and a test.
    void step();
    // A slice lasts some 30 ms; a test makes it a given amount of work
    // instead, in rows filtered or pairs compared (a pair of names counting
    // as several), so that what a slice does is known.
    void setWorkPerStep(std::int64_t units) { m_workPerStep = units; }

    QModelIndex mapToSource(const QModelIndex &proxyIndex) const override;
    QModelIndex mapFromSource(const QModelIndex &sourceIndex) const override;
    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex &parent = QModelIndex()) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

Q_SIGNALS:
    // workNote() changed.
    void workChanged(const QString &note);

private:
    bool accepts(int sourceRow) const;
    bool less(int left, int right) const;
    qint64 keyOf(int sourceRow) const;
    // Whether which rows are shown, or their order, follows from the
    // pupils' attempts, which earlier rows change when a new one comes.
    bool dependsOnAttempts() const;
    // Nothing left out, in the file's order: the rows as they are, at once.
    bool showsEveryRowInFileOrder() const;
    // Starts working out the rows afresh, or from `base` in order with
    // `rows` still to look at.
    void startJob(const QString &note);
    void startJob(const QString &note, std::vector<int> base, std::vector<int> rows);
    void runJob();
    // The order worked out replaces the one shown, at once.
    void swapIn(std::vector<int> rows);
    void setNote(const QString &note);
    // Where a source row is shown, or -1.
    int shownAt(int sourceRow) const;
    void sourceAboutToBeReset();
    void sourceReset();
    void sourceRowsInserted(int first, int last);
    void sourceDataChanged(int first, int last);
    // Where a source row is shown, or -1, found by its place in the order:
    // what a row that changed is looked for by before it is accepted again,
    // its number to sort by still the one it was placed by.
    int positionOf(int sourceRow) const;
    // Takes one shown row out, or puts it where the order has it.
    void takeOut(int sourceRow);
    void putIn(int sourceRow);
    std::vector<int> allSourceRows() const;

    std::string m_schoolClass;
    bool m_withoutClass = false;
    std::string m_search;
    std::optional<AttemptChoice> m_attempts;
    int m_firstRow = 0;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;

    QPointer<const JournalModel> m_journal;
    // The source rows shown, in the order shown, and the other way round,
    // made again when it is asked for after a change.
    std::vector<int> m_rows;
    mutable std::vector<int> m_shownAt;
    mutable bool m_shownAtValid = false;

    // Per source row, its number in the column sorted by, if that column
    // sorts by a number: kept as each row is accepted.
    mutable std::vector<qint64> m_keys;

    std::unique_ptr<RowOrderJob> m_job;
    QString m_note;
    QString m_jobNote;
    QTimer m_stepTimer;
    std::int64_t m_workPerStep = 0;
    bool m_resetting = false;
};

} // namespace teacher
