// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

class QAbstractItemView;

namespace teacher {

// What the keyboard reaches in `table` on entering it: a row of cells, each
// after its column's heading ("Процент: 85"), the empty ones left out, and
// where the row stands ("строка 3 из 12").
QString rowSaid(const QAbstractItemView &table, int row);

// When the keyboard enters `table` (Tab, Shift+Tab, a shortcut), its current
// row is told to a screen reader after the table's name; a table entered
// with no current row gets its first row shown as current, so that the
// arrows go on from what was said.
void sayRowOnEntry(QAbstractItemView *table);

} // namespace teacher
