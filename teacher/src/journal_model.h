// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "teacher/journal.h"
#include "teacher/pupils.h"

#include <QAbstractTableModel>

#include <limits>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace teacher {

// The journal's records as table rows, in file order, with the record still
// being finished at the end of the file as the last row. Rows are added as
// records come in; the table is only rebuilt when the file was read again.
// Each row knows its pupil: how many attempts the pupil made, and whether it
// is the pupil's last or best.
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
        MarkColumn,
        AttemptsColumn,
        LessonColumn,
        ColumnCount
    };
    // The value rows are ordered by, per column.
    static constexpr int kSortRole = Qt::UserRole;
    // The name line folded for matching (foldForMatching), as UTF-8 bytes.
    static constexpr int kFoldedNameRole = Qt::UserRole + 1;
    // Whether the row is its pupil's last attempt, or best one.
    static constexpr int kLastAttemptRole = Qt::UserRole + 2;
    static constexpr int kBestAttemptRole = Qt::UserRole + 3;

    explicit JournalModel(const Journal &journal, QObject *parent = nullptr);

    // Takes in what the last Journal::refresh() found.
    void update(JournalChange::Kind kind);

    const JournalRecord &record(int row) const;
    // The kSortRole value of a column that sorts by a number, without a
    // QVariant: what sorting a long journal compares; none for the others.
    std::optional<qint64> numberToSortBy(int row, int column) const;
    const PupilIndex &pupils() const noexcept { return m_pupils; }
    // The classes of the rows, in the order classBefore() gives, and whether
    // any row has none: kept as rows come, not gathered again.
    using ClassSet = std::set<std::string, bool (*)(std::string_view, std::string_view)>;
    const ClassSet &classes() const noexcept { return m_classes; }
    bool anyWithoutClass() const noexcept { return m_anyWithoutClass; }

    // The first row of this lesson: it and those after it are marked.
    void setLessonStart(std::size_t row);
    std::size_t lessonStart() const noexcept { return m_lessonStart; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    void indexPupils();

    const Journal &m_journal;
    PupilIndex m_pupils;
    ClassSet m_classes;
    bool m_anyWithoutClass = false;
    // Not known yet for rows read afresh: none is of this lesson, so that
    // setting it marks the lesson's rows alone.
    std::size_t m_lessonStart = kNoLesson;
    static constexpr std::size_t kNoLesson = std::numeric_limits<std::size_t>::max();
    std::optional<JournalRecord> m_unfinished;
    int m_rows = 0;
};

} // namespace teacher
