// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "teacher/journal_entry.h"

#include <cstddef>
#include <string>
#include <vector>

namespace teacher {

// The journal as a table a spreadsheet opens as it is: UTF-8 with a byte
// order mark (without one, spreadsheets take the text for the system's code
// page and the Cyrillic comes out garbled), ";" between the cells (what
// spreadsheets in a Russian locale expect), CR LF after each row, and a
// header row. A cell holding ";", a quote or a line end is quoted. A cell the
// pupil typed that starts like a formula ("=", "+", "-", "@", a tab) gets an
// apostrophe in front, so that opening the table cannot run what a pupil
// typed as a name. The grade is given as its word, without the blank the
// test keeps after «Отлично», so that a spreadsheet's count of «Отлично»
// finds it, and beside it the mark 2 to 5 of the same band.
//
// `lessonStart` is recordsAtOpen(): records after it are marked as new.
std::string csvTable(const std::vector<const JournalRecord *> &records, std::size_t lessonStart);

} // namespace teacher
