// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QTableView;
class QWidget;

namespace teacher {

// The height of a row in every table of the teacher's window: a line of the
// window's font with room above and below, whatever the style would choose.
int tableRowHeight(const QWidget *window);

// Gives `table` that row height, fixed, with no row numbers, light lines and
// one row chosen at a time: each of the teacher's tables looks alike.
void useTeacherRows(QTableView *table);

// The width `table` needs to show every column whole, its frame and a
// vertical scroll bar included.
int wholeWidth(const QTableView *table);

} // namespace teacher
