// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "short_grade_delegate.h"

#include "grade_chart.h"
#include "journal_model.h"

namespace teacher {

// Replaces the text to be painted after the base class has filled it in, taking the grade from the
// model's sort value; a value that is no valid grade leaves the full text standing.
void ShortGradeDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    bool known = false;
    const int grade = index.data(JournalModel::kSortRole).toInt(&known);
    if (known && grade >= 0 && grade < static_cast<int>(kGradeCount))
        option->text = GradeChart::shortGradeName(static_cast<std::size_t>(grade));
}

} // namespace teacher
