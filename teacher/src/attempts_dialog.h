// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "teacher/question_facility.h"

#include "biotest/detail_journal.h"

#include <QDialog>

#include <optional>
#include <vector>

class QLabel;
class QTableWidget;

namespace teacher {

class JournalModel;
class JournalSource;

// «Попытки ученика»: every attempt of the pupil of one journal row, with the
// date and time each ended, the computer and the account, and the answers
// of the attempt chosen, as the detail journal has them, with the questions'
// and the options' texts when the attempt was made with the questions of
// `asked` (t1.txt as it is now). Without the detail journal (an older
// folder), what t2.txt holds, and a note of what the rest needs.
class AttemptsDialog : public QDialog
{
    Q_OBJECT
public:
    AttemptsDialog(const JournalModel &model, const JournalSource &source,
        std::optional<AskedQuestions> asked, int row, QWidget *parent = nullptr);

private:
    void showAnswers(int attempt);

    QLabel *m_note;
    QTableWidget *m_attempts;
    QLabel *m_answersCaption;
    QTableWidget *m_answers;
    // The detail line of each attempt, in the order of the table's rows.
    std::vector<std::optional<biotest::DetailRecord>> m_details;
    std::optional<AskedQuestions> m_asked;
};

} // namespace teacher
