// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "teacher/journal_entry.h"

#include "biotest/detail_journal.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace teacher {

// The detail journal read back: its lines as records, in file order, and how
// many lines it holds that are not one (a line a spreadsheet saved
// otherwise, a line cut off); the header and the byte order mark are no
// records. Cells are read as RFC 4180 says, with `;` between them, and the
// apostrophe put before a cell that would start with = + - @, a tab or a CR
// is taken off again (only then: a name that starts with one keeps it).
struct DetailContents
{
    std::vector<biotest::DetailRecord> records;
    std::size_t refusedLines = 0;
};
DetailContents parseDetailJournal(std::string_view bytes);

// Reads the detail journal `path`: no value when there is none (or it is
// not a regular file, or cannot be read), the teacher then works from
// t2.txt alone. Larger than `maxBytes`, it is not read.
std::optional<DetailContents> readDetailJournal(
    const std::filesystem::path &path, std::uint64_t maxBytes = 64ull * 1024 * 1024);

// The detail line that stands beside each record of t2.txt, or none: the
// test writes the two one after the other, so the journal's last lines go
// with the log's last records. They are paired from the end for as long as
// the percentage and the name agree (a character t2.txt could not hold is
// «?» there); older records, from before the detail journal, have none.
std::vector<std::optional<std::size_t>> pairWithDetails(
    const std::vector<JournalRecord> &records, const std::vector<biotest::DetailRecord> &details);

// The date of a detail record's end, "YYYY-MM-DD", and its local time to
// the second, "YYYY-MM-DDTHH:MM:SS", which orders as text does.
std::string_view detailDate(const biotest::DetailRecord &record);
std::string_view detailLocalTime(const biotest::DetailRecord &record);

} // namespace teacher
