// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "teacher/journal.h"

#include <QAbstractListModel>

namespace teacher {

// The journal's runs of lines that form no record, one row each, then the
// lines at the end not yet known to be a record. Rows are added as they
// come and their texts made only when shown, so a journal with a damaged
// line after every record opens and grows as fast as a clean one.
class DamageModel : public QAbstractListModel
{
    Q_OBJECT
public:
    explicit DamageModel(const JournalParser &contents, QObject *parent = nullptr);

    // Takes in what the last Journal::refresh() found.
    void update(JournalChange::Kind kind);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // The teacher's line for one run of damaged lines.
    static QString text(const DamagedLines &damage);

private:
    const JournalParser &m_contents;
    int m_runs = 0;
    bool m_unfinished = false;
};

} // namespace teacher
