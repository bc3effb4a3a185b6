// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "teacher/journal_entry.h"

#include "biotest/detail_journal.h"

#include <cstddef>
#include <cstdint>
#include <functional>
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

// Splits CSV bytes, given in pieces of any size as they are appended, into
// rows of cells: RFC 4180 quoting (a quoted cell may hold `;`, quotes doubled
// and line ends), `;` between cells, CR LF, a lone CR or a lone LF after a
// row; empty rows are none. `row` gets each row as it is completed, or no
// cells for a row longer than kMaxRowBytes, of which nothing is kept.
class CsvRowSplitter
{
public:
    static constexpr std::size_t kMaxRowBytes = 64 * 1024;
    using RowTaker = std::function<void(std::vector<std::string> *)>;

    void take(std::string_view bytes, const RowTaker &row);
    // The last row, when the bytes end without a line end after it.
    void finish(const RowTaker &row);

private:
    void keep(char c);
    void endCell();
    void endRow(const RowTaker &row);

    std::vector<std::string> m_row;
    std::string m_cell;
    std::size_t m_rowBytes = 0;
    bool m_quoted = false;
    bool m_quoteSeen = false; // a quote inside a quoted cell: doubled, or its end
    bool m_any = false;
    bool m_afterCr = false;
    bool m_overlong = false;
};

// A row of the detail journal as a record: no value when it is not one.
std::optional<biotest::DetailRecord> detailRecordOf(std::vector<std::string> cells);
// Whether a first row is the journal's header.
bool isDetailHeader(const std::vector<std::string> &cells);

// The detail line that stands beside each record of t2.txt, or none, as
// DetailPairing finds them: the whole journals at once.
std::vector<std::optional<std::size_t>> pairWithDetails(
    const std::vector<JournalRecord> &records, const std::vector<biotest::DetailRecord> &details);

// The date of a detail record's end, "YYYY-MM-DD", and its local time to
// the second, "YYYY-MM-DDTHH:MM:SS", which orders as text does.
std::string_view detailDate(const biotest::DetailRecord &record);
std::string_view detailLocalTime(const biotest::DetailRecord &record);

} // namespace teacher
