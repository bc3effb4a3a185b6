// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "row_order_job.h"

#include <algorithm>

namespace teacher {

namespace {

// Rows sorted at once before the merges: small enough that one chunk of
// names takes a few milliseconds.
constexpr std::size_t kChunk = 1024;

} // namespace

// Filters, sorts and places row numbers in slices: each call of run() goes on from the phase,
// cursor and run positions that the last one left in the members. A round goes Filter, SortChunks,
// Merge (only for more than kChunk accepted rows) and Place, and finishRound() then ends the job
// or starts another round over the same base. A compareCost below one is raised to one, since with
// free comparisons a merge would never use up its budget.
RowOrderJob::RowOrderJob(
    std::vector<int> base, std::vector<int> rows, Accept accept, Less less, int compareCost)
    : m_accept(std::move(accept))
    , m_less(std::move(less))
    , m_compareCost(std::max(1, compareCost))
    , m_base(std::move(base))
    , m_rows(std::move(rows))
{
}

// Both ends are included. Only while filtering can new rows join the current round; after that
// m_rows is already emptied, so they wait in m_later for finishRound().
void RowOrderJob::addRows(int first, int last)
{
    for (int row = first; row <= last; ++row)
        (m_phase == Phase::Filter ? m_rows : m_later).push_back(row);
}

void RowOrderJob::recheck(int row)
{
    // The row may already stand in m_accepted or m_base, so it is only noted here and taken out
    // when the round ends. If the order was complete, a round starts at once and done() turns
    // false: run() must be called again before the result is taken.
    m_changed.push_back(row);
    if (m_phase == Phase::Done)
        finishRound();
}

bool RowOrderJob::less(int left, int right)
{
    // Comparisons made inside the standard algorithms are charged too, so a chunk sort can run
    // past the budget, which is looked at only between chunks.
    m_spent += m_compareCost;
    return m_less(left, right);
}

bool RowOrderJob::run(std::int64_t work)
{
    m_spent = 0;
    // At least one unit, so that a call with zero or less still makes progress.
    m_budget = std::max<std::int64_t>(1, work);
    while (m_phase != Phase::Done && m_spent < m_budget) {
        switch (m_phase) {
        case Phase::Filter:
            filterSome();
            break;
        case Phase::SortChunks:
            sortSome();
            break;
        case Phase::Merge:
            mergeSome();
            break;
        case Phase::Place:
            placeSome();
            break;
        case Phase::Done:
            break;
        }
    }
    return done();
}

void RowOrderJob::filterSome()
{
    while (m_cursor < m_rows.size() && m_spent < m_budget) {
        const int row = m_rows[m_cursor++];
        ++m_spent;
        if (m_accept(row))
            m_accepted.push_back(row);
    }
    // The budget ran out first; m_cursor keeps the place for the next call.
    if (m_cursor < m_rows.size())
        return;
    m_rows = {};
    m_cursor = 0;
    m_phase = Phase::SortChunks;
}

void RowOrderJob::sortSome()
{
    const auto byOrder = [this](int a, int b) { return less(a, b); };
    while (m_cursor < m_accepted.size() && m_spent < m_budget) {
        const auto first = m_accepted.begin() + static_cast<std::ptrdiff_t>(m_cursor);
        const auto last =
            m_accepted.begin() + static_cast<std::ptrdiff_t>(std::min(m_cursor + kChunk, m_accepted.size()));
        // Rows mostly come in order already (a sort by number, the file's
        // order): a chunk in order is seen in one pass.
        if (!std::is_sorted(first, last, byOrder))
            std::sort(first, last, byOrder);
        // May step past the end for the last, shorter chunk, which is why the tests use "less
        // than" and not equality.
        m_cursor += kChunk;
    }
    if (m_cursor < m_accepted.size())
        return;
    m_cursor = 0;
    m_width = kChunk;
    m_low = 0;
    m_merging = false;
    m_buffer.resize(m_accepted.size());
    // Up to 1024 accepted rows are a single sorted chunk and need no merge.
    m_phase = m_width < m_accepted.size() ? Phase::Merge : Phase::Place;
}

// Merges neighbouring runs of m_width rows, pass after pass. With 2500 rows the first pass merges
// 0-1023 with 1024-2047 and copies 2048-2499; the second merges 0-2047 with 2048-2499; the width
// is then 4096 and the rows are in order.
void RowOrderJob::mergeSome()
{
    const std::size_t count = m_accepted.size();
    while (m_spent < m_budget) {
        if (!m_merging) {
            if (m_low >= count) {
                // A pass over: the runs are twice as long.
                std::swap(m_accepted, m_buffer);
                m_width *= 2;
                m_low = 0;
                if (m_width >= count) {
                    m_buffer = {};
                    m_phase = Phase::Place;
                    return;
                }
            }
            const std::size_t middle = std::min(m_low + m_width, count);
            const std::size_t high = std::min(m_low + 2 * m_width, count);
            // Either the last run has no partner, or its neighbour's first row does not come
            // before its own last one; both need only a copy.
            if (middle == high || !less(m_accepted[middle], m_accepted[middle - 1])) {
                // Already in order one after the other.
                std::copy(m_accepted.begin() + static_cast<std::ptrdiff_t>(m_low),
                    m_accepted.begin() + static_cast<std::ptrdiff_t>(high),
                    m_buffer.begin() + static_cast<std::ptrdiff_t>(m_low));
                m_low = high;
                continue;
            }
            m_left = m_low;
            m_right = middle;
            m_out = m_low;
            m_merging = true;
        }
        // Worked out again from m_low and m_width, which stay as they are until this pair is
        // merged, so a merge cut short finds the same bounds.
        const std::size_t middle = std::min(m_low + m_width, count);
        const std::size_t high = std::min(m_low + 2 * m_width, count);
        while (m_left < middle && m_right < high && m_spent < m_budget)
            m_buffer[m_out++] =
                less(m_accepted[m_right], m_accepted[m_left]) ? m_accepted[m_right++] : m_accepted[m_left++];
        // Rows left in both runs mean that the budget stopped the loop. Otherwise one run is used
        // up and the rest of the other is already in order.
        if (m_left < middle && m_right < high)
            return;
        while (m_left < middle)
            m_buffer[m_out++] = m_accepted[m_left++];
        while (m_right < high)
            m_buffer[m_out++] = m_accepted[m_right++];
        m_merging = false;
        m_low = high;
    }
}

void RowOrderJob::placeSome()
{
    if (m_base.empty()) {
        m_base = std::move(m_accepted);
        m_accepted = {};
        finishRound();
        return;
    }
    // Each accepted row goes after the base rows before it; the accepted
    // rows being in order, each search starts where the last one ended.
    while (m_places.size() < m_accepted.size() && m_spent < m_budget) {
        const int row = m_accepted[m_places.size()];
        const auto from =
            m_base.begin() + static_cast<std::ptrdiff_t>(m_places.empty() ? 0 : m_places.back());
        const auto place =
            std::upper_bound(from, m_base.end(), row, [this](int a, int b) { return less(a, b); });
        // The number of places found doubles as the progress mark between calls. Places count
        // positions in the old base, so m_base must not change until all are found.
        m_places.push_back(static_cast<std::size_t>(place - m_base.begin()));
    }
    if (m_places.size() < m_accepted.size())
        return;
    // Copies the stretches of the base between the places in one pass instead of inserting row by
    // row. Base 1, 4, 7 with accepted 2, 5, 9 has places 1, 2, 3 and gives 1, 2, 4, 5, 7, 9.
    std::vector<int> merged;
    merged.reserve(m_base.size() + m_accepted.size());
    std::size_t taken = 0;
    for (std::size_t i = 0; i < m_accepted.size(); ++i) {
        merged.insert(merged.end(), m_base.begin() + static_cast<std::ptrdiff_t>(taken),
            m_base.begin() + static_cast<std::ptrdiff_t>(m_places[i]));
        taken = m_places[i];
        merged.push_back(m_accepted[i]);
    }
    merged.insert(merged.end(), m_base.begin() + static_cast<std::ptrdiff_t>(taken), m_base.end());
    m_base = std::move(merged);
    m_accepted = {};
    m_places = {};
    finishRound();
}

void RowOrderJob::finishRound()
{
    m_phase = Phase::Done;
    if (m_later.empty() && m_changed.empty())
        return;
    std::vector<int> again = std::move(m_later);
    again.insert(again.end(), m_changed.begin(), m_changed.end());
    m_later = {};
    // Sorted for the binary search below, and without repeats so that no row is shown twice: later
    // 7, 8 and changed 3, 8, 3 become 3, 7, 8.
    std::sort(again.begin(), again.end());
    again.erase(std::unique(again.begin(), again.end()), again.end());
    // Changed rows leave the base because their old position, or their being shown at all, may no
    // longer hold. The filter decides on them anew.
    if (!m_changed.empty()) {
        m_base.erase(std::remove_if(m_base.begin(), m_base.end(),
                         [&](int row) { return std::binary_search(again.begin(), again.end(), row); }),
            m_base.end());
        m_changed = {};
    }
    m_rows = std::move(again);
    m_cursor = 0;
    m_phase = Phase::Filter;
}

} // namespace teacher
