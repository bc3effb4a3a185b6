// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "teacher/journal.h"

#include <QAbstractTableModel>

#include <optional>

namespace teacher {

// The journal's records as table rows, in file order, with the record still
// being finished at the end of the file as the last row. Rows are added as
// records come in; the table is only rebuilt when the file was read again.
class JournalModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column {
        NumberColumn,
        NameColumn,
        ClassColumn,
        PercentColumn,
        GradeColumn,
        LessonColumn,
        ColumnCount
    };
    // The value rows are ordered by, per column.
    static constexpr int kSortRole = Qt::UserRole;

    explicit JournalModel(const Journal &journal, QObject *parent = nullptr);

    // Takes in what the last Journal::refresh() found.
    void update(JournalChange::Kind kind);

    const JournalRecord &record(int row) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const Journal &m_journal;
    std::optional<JournalRecord> m_unfinished;
    int m_rows = 0;
};

} // namespace teacher
