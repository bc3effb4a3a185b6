// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "table_entry.h"

#include "platform/announcement.h"

#include <QAbstractItemView>
#include <QFocusEvent>
#include <QItemSelectionModel>
#include <QStringList>

namespace teacher {

namespace {

// Watches a table for keyboard focus and announces the row the user lands on. The filter hangs on
// the table as its child and is asked about its events; on entry it makes sure there is a current
// row, then passes that row to rowSaid() for the wording.
class RowOnEntry : public QObject
{
public:
    explicit RowOnEntry(QAbstractItemView *table)
        : QObject(table)
        , m_table(table)
    {
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // False is returned on every path, so the table still handles the event itself.
        if (event->type() != QEvent::FocusIn)
            return false;
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // Focus from a mouse click or from the window becoming active stays silent.
        if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason
            && reason != Qt::ShortcutFocusReason)
            return false;
        const QAbstractItemModel *model = m_table->model();
        if (!model || model->rowCount() == 0) {
            kit::announce(m_table, m_table->accessibleName() + QStringLiteral(": пусто"));
            return false;
        }
        QModelIndex current = m_table->currentIndex();
        if (!current.isValid()) {
            // The first row on screen: the journal opens at its newest rows.
            current = m_table->indexAt(QPoint(1, 1));
            if (!current.isValid())
                current = model->index(0, 0);
            // Done before the announcement, so that the row spoken is also the one selected.
            m_table->selectionModel()->setCurrentIndex(
                current, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        }
        kit::announce(
            m_table, m_table->accessibleName() + QStringLiteral(", ") + rowSaid(*m_table, current.row()));
        return false;
    }

private:
    QAbstractItemView *m_table;
};

} // namespace

// The table must have a model and the row must exist in it. Rows count from 0 here but from 1 in
// the spoken text.
QString rowSaid(const QAbstractItemView &table, int row)
{
    const QAbstractItemModel *model = table.model();
    QStringList cells;
    for (int column = 0; column < model->columnCount(); ++column) {
        const QString text = model->index(row, column).data().toString().trimmed();
        if (text.isEmpty())
            continue;
        const QString heading = model->headerData(column, Qt::Horizontal).toString();
        cells << (heading.isEmpty() ? text : heading + QStringLiteral(": ") + text);
    }
    // The numbers are filled into the last literal alone, so a percent sign in a cell's text is
    // left as it is.
    return cells.join(QStringLiteral(", "))
        + QStringLiteral("; строка %1 из %2.").arg(row + 1).arg(model->rowCount());
}

void sayRowOnEntry(QAbstractItemView *table)
{
    table->installEventFilter(new RowOnEntry(table));
}

} // namespace teacher
