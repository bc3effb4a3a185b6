// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QTableView;
class QWidget;

namespace teacher {

// Sorting `table` from the keyboard, as a click on a column's heading sorts
// it: Ctrl and the column's number, counted from the left (Ctrl+1 for the
// first, up to Ctrl+9), sort by that column; pressed again, the other way
// round. The shortcuts work anywhere in `scope`, and each says to a screen
// reader what the table is sorted by now.
void sortByKeyboard(QTableView *table, QWidget *scope);

} // namespace teacher
