// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QStyledItemDelegate>

#include <functional>

namespace teacher {

// Shows a column's cells in a shorter form than their text: a grade by its
// short name, as the summary and the chart name it («Удовл.», «Неуд.»), a
// row of this lesson by a check mark. Every column then fits a screen 1024
// pixels wide, while the whole text stays the cell's, for the screen
// reader, the CSV and the printout.
class ShortCellDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using Shorten = std::function<QString(const QModelIndex &index, const QString &text)>;
    ShortCellDelegate(Shorten shorten, QObject *parent);

    // The grade's short name, from the journal's order of grades.
    static QString shortGrade(const QModelIndex &index, const QString &text);
    // A check mark where the cell says anything.
    static QString checkMark(const QModelIndex &index, const QString &text);

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    Shorten m_shorten;
};

} // namespace teacher
