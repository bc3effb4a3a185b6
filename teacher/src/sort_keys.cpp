// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sort_keys.h"

#include "platform/announcement.h"

#include <QHeaderView>
#include <QShortcut>
#include <QTableView>

namespace teacher {

// Creates nine shortcuts owned by the scope widget, each of which checks the model, sorts and
// announces on its own when pressed.
void sortByKeyboard(QTableView *table, QWidget *scope)
{
    // The model may get its columns later: each key looks when pressed.
    for (int column = 0; column < 9; ++column) {
        // The digit keys have consecutive codes, so column 0 gets Ctrl+1 and column 8 gets Ctrl+9.
        auto *shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_1 + column)), scope);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        QObject::connect(shortcut, &QShortcut::activated, table, [table, column] {
            if (!table->model() || column >= table->model()->columnCount())
                return;
            const QHeaderView *header = table->horizontalHeader();
            // Read before sorting, which moves the indicator: a column already sorted ascending
            // turns descending, and any other case starts ascending.
            const Qt::SortOrder order =
                header->sortIndicatorSection() == column && header->sortIndicatorOrder() == Qt::AscendingOrder
                ? Qt::DescendingOrder
                : Qt::AscendingOrder;
            table->sortByColumn(column, order);
            kit::announce(table,
                QStringLiteral("Сортировка: %1, %2.")
                    .arg(table->model()->headerData(column, Qt::Horizontal).toString(),
                        order == Qt::AscendingOrder ? QStringLiteral("по возрастанию")
                                                    : QStringLiteral("по убыванию")));
        });
    }
}

} // namespace teacher
