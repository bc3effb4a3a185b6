// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "short_cell_delegate.h"

#include "grade_chart.h"
#include "journal_model.h"

namespace teacher {

// Lets a function given by the owner replace a cell's text at the moment it is painted, leaving
// the model's data alone. That function is called for each cell styled, so it must not be empty.
ShortCellDelegate::ShortCellDelegate(Shorten shorten, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_shorten(std::move(shorten))
{
}

QString ShortCellDelegate::shortGrade(const QModelIndex &index, const QString &text)
{
    // A sort value that is no number, or lies outside the grades, keeps the cell's own text.
    bool known = false;
    const int grade = index.data(JournalModel::kSortRole).toInt(&known);
    return known && grade >= 0 && grade < static_cast<int>(kGradeCount)
        ? GradeChart::shortGradeName(static_cast<std::size_t>(grade))
        : text;
}

QString ShortCellDelegate::checkMark(const QModelIndex &, const QString &text)
{
    return text.isEmpty() ? text : QStringLiteral("✓");
}

void ShortCellDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    option->text = m_shorten(index, option->text);
}

} // namespace teacher
