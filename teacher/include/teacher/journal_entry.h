// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace teacher {

// One result of the journal: the three lines the test appends per finished
// run, read back.
struct JournalRecord
{
    std::size_t number = 0; // the record's place in the file, counted from 1
    std::size_t firstLine = 0; // the file line of its name line, counted from 1
    std::string nameAndClass; // UTF-8, exactly as the pupil typed it
    std::string schoolClass; // schoolClassOf(nameAndClass)
    std::uint8_t percentage = 0;
    std::string_view grade; // one of the test's grade texts
};

// Why some lines of the journal form no record.
enum class DamageKind {
    NotRecord, // lines that do not fit a record (a half record, a foreign line)
    NotText, // bytes that are not text (NUL and other control characters)
    Unfinished, // the end of the file, where a record has not been completed
};

// Lines of the journal, one after the other, that form no record.
struct DamagedLines
{
    std::size_t firstLine = 0; // counted from 1
    std::size_t lastLine = 0;
    DamageKind kind = DamageKind::NotRecord;
    // The first few of the lines, each cut to a few dozen characters, as
    // UTF-8 with any control character shown as U+FFFD.
    std::vector<std::string> excerpt;
};

} // namespace teacher
