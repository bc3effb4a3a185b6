// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "teacher/journal_entry.h"

#include "text/lines.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace teacher {

// Reads the result log's bytes, given in pieces of any size as they are
// appended, into records and the lines that form none. A record is three
// lines: any name line, then "Процент верных ответов", then a percentage
// from 0 to 100 (digits with blanks around them, as the test writes " 85 ").
// Lines that do not take part in a record are gathered, as they come, into
// runs of damaged lines; nothing is left out and nothing is mended.
//
// Each line is read as UTF-8 when it is valid UTF-8 and as Windows-1251
// otherwise; CR LF, a lone CR or a lone LF end it. Memory stays bounded by
// the records: of a longer line only its first kMaxLineBytes bytes are kept.
class JournalParser
{
public:
    static constexpr std::size_t kMaxLineBytes = 4000;

    void take(std::string_view bytes);
    // Makes room at once for the records a log of `bytes` bytes may hold, so
    // that reading a long one never moves them all while it grows.
    void reserveFor(std::uint64_t bytes);

    // The records so far, in file order.
    const std::vector<JournalRecord> &records() const noexcept { return m_records; }
    // The runs of damaged lines so far, in file order; the last one may still
    // grow when more lines come.
    const std::vector<DamagedLines> &damaged() const noexcept { return m_damaged; }
    // A record whose last line has no line end yet, at the very end of what
    // was read: an editor may save the file so, and the test then puts a line
    // end after it before it appends. It is counted as a record until more
    // comes, and then read again with what follows.
    std::optional<JournalRecord> unfinishedRecord() const;
    // Otherwise, the lines at the end of what was read that are not yet a
    // record nor known not to be one (an unfinished last line included): a
    // record being written, or a half record when no more comes.
    std::optional<DamagedLines> unfinished() const;

private:
    struct Line
    {
        std::size_t number = 0;
        std::string text;
        bool notText = false;
    };

    std::optional<JournalRecord> recordOf(const Line &name, const Line &percent, const Line &value) const;
    void endLine();
    void decide();
    void markDamaged(const Line &line);

    kit::text::LineSplitter m_splitter;
    std::string m_line;
    bool m_lineNotText = false;
    std::size_t m_lineCount = 0;
    std::deque<Line> m_held; // complete lines not yet decided, at most two
    std::vector<JournalRecord> m_records;
    std::vector<DamagedLines> m_damaged;
};

} // namespace teacher
