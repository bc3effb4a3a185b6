// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "table_look.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>

namespace teacher {

// Keeps the measurements and settings that the tables share. The row height follows the font of
// the widget passed in, and useTeacherRows() applies it to a table.
int tableRowHeight(const QWidget *window)
{
    return window->fontMetrics().height() + 8;
}

void useTeacherRows(QTableView *table)
{
    QHeaderView *rows = table->verticalHeader();
    rows->hide();
    const int height = tableRowHeight(table);
    // The style's least height would win over a smaller one.
    rows->setMinimumSectionSize(height);
    rows->setDefaultSectionSize(height);
    rows->setSectionResizeMode(QHeaderView::Fixed);
    table->setShowGrid(false);
    table->setAlternatingRowColors(true);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setWordWrap(false);
    table->horizontalHeader()->setHighlightSections(false);
    table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

// Adds up the current column widths, so the columns must have their sizes before the call. Room
// for the scroll bar is counted whether or not it shows: columns of 100 and 80, a frame of 1 and a
// bar of 16 give 198.
int wholeWidth(const QTableView *table)
{
    const QHeaderView *columns = table->horizontalHeader();
    int width = 0;
    for (int column = 0; column < columns->count(); ++column)
        if (!columns->isSectionHidden(column))
            width += columns->sectionSize(column);
    return width + 2 * table->frameWidth()
        + table->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, table);
}

} // namespace teacher
