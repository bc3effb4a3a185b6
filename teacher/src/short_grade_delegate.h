// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QStyledItemDelegate>

namespace teacher {

// Shows a grade in the journal by its short name, as the summary and the
// chart name it («Удовл.», «Неуд.»), so that every column fits a screen 1024
// pixels wide; the whole word stays the cell's text, for the screen reader,
// the tip, the CSV and the printout.
class ShortGradeDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};

} // namespace teacher
