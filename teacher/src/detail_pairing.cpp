// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "teacher/detail_pairing.h"

#include "teacher/pupils.h"

#include <algorithm>
#include <functional>
#include <string>

namespace teacher {

// Pairs lines of the detail journal with the journal's records by a hash of the folded name and
// the percentage, relying on both being in the same order. anchor() finds where the two begin to
// run together, searching back from their ends; update() then walks forward from there and goes on
// where it stopped at the next call. lessonStartRow() reads the pairs to find a lesson's first
// row. Hashes 0 and 1 are moved to 2 and 3 here to keep those values free.
PairingKey pairingKeyOf(std::string_view nameAndClass, std::uint8_t percentage)
{
    // 0 and 1 stand for no name yet and any name.
    const auto name = static_cast<std::uint64_t>(std::hash<std::string>()(foldForMatching(nameAndClass)));
    return {name < 2 ? name + 2 : name, percentage};
}

void DetailPairing::reset()
{
    *this = DetailPairing();
}

// The percentage is compared first, so a name is folded and hashed only when needed, and then
// once: m_recordNames keeps the result, with 0 for a name not yet worked out.
bool DetailPairing::matches(std::size_t record, const PairingKey &key) const
{
    const JournalRecord &r = (*m_records)[record];
    if (r.percentage != key.percentage)
        return false;
    std::uint64_t &name = m_recordNames[record];
    if (name == 0) {
        // t2.txt could not hold some character of the name: the «?» in its
        // place matches any.
        name =
            r.nameAndClass.find('?') != std::string::npos ? kAnyName : pairingKeyOf(r.nameAndClass, 0).name;
    }
    return name == kAnyName || name == key.name;
}

// Goes from the newest detail line to older ones, each time looking only at records before the
// last match. The oldest match becomes the start: with 10 records and 3 details, where detail 2
// fits record 9, detail 1 fits record 8 and detail 0 fits none, update() begins at detail 1 and
// record 8. A match sets the count of misses back to zero.
void DetailPairing::anchor(const std::vector<JournalRecord> &records, std::size_t details, const KeyOf &keyOf)
{
    std::size_t record = records.size();
    std::size_t misses = 0;
    std::optional<std::pair<std::size_t, std::size_t>> oldest;
    for (std::size_t detail = details; detail-- > 0 && misses <= kAnchorWindow;) {
        const PairingKey key = keyOf(detail);
        const std::size_t lowest = record > kAnchorWindow ? record - kAnchorWindow : 0;
        std::optional<std::size_t> found;
        for (std::size_t r = record; r-- > lowest;)
            if (matches(r, key)) {
                found = r;
                break;
            }
        if (found) {
            oldest = {detail, *found};
            record = *found;
            misses = 0;
        } else {
            ++misses;
        }
    }
    // Without a match m_anchored stays false, and the next update() searches again.
    if (!oldest)
        return;
    m_anchored = true;
    m_nextDetail = oldest->first;
    m_nextRecord = oldest->second;
}

void DetailPairing::update(const std::vector<JournalRecord> &records, std::size_t details, const KeyOf &keyOf)
{
    if (records.size() < m_recordNames.size())
        reset(); // read again from its start without being told
    if (details == 0 && !m_anchored)
        return; // no detail journal: nothing to keep
    // matches() reads the records through this pointer and needs m_recordNames to be as long, so
    // all three lines come before anchor().
    m_records = &records;
    m_detailOf.resize(records.size(), kNone);
    m_recordNames.resize(records.size(), 0);
    if (!m_anchored)
        anchor(records, details, keyOf);
    if (!m_anchored)
        return;
    // Each line is tried once, as m_nextDetail moves on even without a match; its record must
    // already be in `records` by then.
    for (; m_nextDetail < details; ++m_nextDetail) {
        const PairingKey key = keyOf(m_nextDetail);
        const std::size_t end = std::min(records.size(), m_nextRecord + kWindow);
        for (std::size_t r = m_nextRecord; r < end; ++r)
            if (matches(r, key)) {
                m_detailOf[r] = static_cast<std::uint32_t>(m_nextDetail);
                if (!m_firstPaired)
                    m_firstPaired = r;
                // Later lines look only after this record, so none is paired twice. A match at
                // record 10 when 8 was next leaves 8 and 9 unpaired.
                m_nextRecord = r + 1;
                break;
            }
        // A line that matches no record there has lost its record: it is left.
    }
}

std::optional<std::size_t> DetailPairing::detailOf(std::size_t record) const
{
    if (record >= m_detailOf.size() || m_detailOf[record] == kNone)
        return std::nullopt;
    return m_detailOf[record];
}

std::optional<std::size_t> DetailPairing::firstPaired() const
{
    return m_firstPaired;
}

// Walks back from the newest row and returns `rows` when none belongs to the lesson. Times are
// compared as text, so `since` must have the same form as what timeOf() gives. With 10 rows, 8 at
// opening and no pairs, rows 9 and 8 are taken, row 7 ends the walk, and the result is 8. An
// unpaired row between paired ones is passed over.
std::size_t lessonStartRow(const DetailPairing &pairing, std::size_t rows, std::size_t recordsAtOpen,
    std::string_view since, const std::function<std::string_view(std::size_t detail)> &timeOf)
{
    const std::size_t first = pairing.firstPaired().value_or(rows);
    std::size_t start = rows;
    bool pairedSeen = false;
    for (std::size_t row = rows; row-- > 0;) {
        if (const auto detail = pairing.detailOf(row)) {
            pairedSeen = true;
            if (timeOf(*detail) < since)
                break;
            start = row;
        } else if (!pairedSeen && row >= recordsAtOpen) {
            start = row; // its line is still to come
        } else if (row < first) {
            break; // from before the detail journal
        }
    }
    return start;
}

} // namespace teacher
