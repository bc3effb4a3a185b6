// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "teacher/journal_entry.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

namespace teacher {

// What a detail line is matched with a record of t2.txt by: its name folded
// for matching (foldForMatching), hashed, and its percentage.
struct PairingKey
{
    std::uint64_t name = 0;
    std::uint8_t percentage = 0;
};
PairingKey pairingKeyOf(std::string_view nameAndClass, std::uint8_t percentage);

// Which detail line stands beside which record of t2.txt. The test appends
// the record, then its detail line, both under the log's lock, so the two
// files hold their runs in one order; a record may still have no line (one
// from before the detail journal, one whose line could not be written, or
// the newest, whose line is being written) and a line no record (one whose
// record is damaged, or gone with an emptied log). Records and lines are
// matched by name and percentage, each line with the first unmatched
// record after the last match (looking at most kWindow records on), so a
// record whose line has not come yet stays without one and the line, when it
// comes, finds it. Where the journal starts is found once, from the end: the
// oldest of the lines that match going back from the last ones, each within
// kAnchorWindow records of the one after it.
//
// The detail lines must be read before the records each time: every line
// then has its record among the records given.
class DetailPairing
{
public:
    static constexpr std::size_t kWindow = 4096;
    static constexpr std::size_t kAnchorWindow = 64;
    using KeyOf = std::function<PairingKey(std::size_t detail)>;

    // Forgets every match: the next update pairs from the start.
    void reset();
    // Pairs what was added to both since the last update; the cost is that
    // of what was added (the first update: of both).
    void update(const std::vector<JournalRecord> &records, std::size_t details, const KeyOf &keyOf);

    std::optional<std::size_t> detailOf(std::size_t record) const;
    // The first record that has a line, or none.
    std::optional<std::size_t> firstPaired() const;

private:
    static constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();

    bool matches(std::size_t record, const PairingKey &key) const;
    void anchor(const std::vector<JournalRecord> &records, std::size_t details, const KeyOf &keyOf);

    std::vector<std::uint32_t> m_detailOf;
    // Each record's pairingKeyOf() name once looked at, kAnyName for a name
    // with a «?», which matches any; 0 before.
    static constexpr std::uint64_t kAnyName = 1;
    mutable std::vector<std::uint64_t> m_recordNames;
    const std::vector<JournalRecord> *m_records = nullptr;
    std::size_t m_nextRecord = 0;
    std::size_t m_nextDetail = 0;
    bool m_anchored = false;
    std::optional<std::size_t> m_firstPaired;
};

// The first row of this lesson with the detail journal: of the records
// paired with a line, those that ended at or after `since` (local time,
// "YYYY-MM-DDTHH:MM:SS", compared as text), and the records without a line
// among and after them. The records after the last paired one whose line has
// not come yet count in while they came in since `recordsAtOpen`. `timeOf`
// gives a line's local time.
std::size_t lessonStartRow(const DetailPairing &pairing, std::size_t rows, std::size_t recordsAtOpen,
    std::string_view since, const std::function<std::string_view(std::size_t detail)> &timeOf);

} // namespace teacher
