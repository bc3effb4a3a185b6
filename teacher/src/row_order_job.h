// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace teacher {

// Works out which rows a table shows and in what order, a bounded amount of
// work at a time, so that a million rows are filtered and sorted between the
// window's events rather than in one go. The rows to look at are filtered,
// sorted (chunks, then merges that can stop anywhere) and placed among rows
// already in order. Rows that come in or change meanwhile are looked at once
// the order found so far is complete, in another round of the same kind.
class RowOrderJob
{
public:
    using Accept = std::function<bool(int row)>;
    // A total order: two different rows are never equal.
    using Less = std::function<bool(int left, int right)>;

    // `base` is already accepted and in order; `rows` are still to look at.
    // A comparison costs `compareCost` units of work, a row filtered one.
    RowOrderJob(std::vector<int> base, std::vector<int> rows, Accept accept, Less less, int compareCost);

    // Rows that came in after those given, or whose data changed (taken
    // out of the order found and looked at again).
    void addRows(int first, int last);
    void recheck(int row);

    // Does about `work` units and tells whether the order is complete.
    bool run(std::int64_t work);
    bool done() const noexcept { return m_phase == Phase::Done; }
    std::vector<int> takeResult() { return std::move(m_base); }

private:
    enum class Phase { Filter, SortChunks, Merge, Place, Done };
    bool less(int left, int right);
    void filterSome();
    void sortSome();
    void mergeSome();
    void placeSome();
    // The round is over: the rows that came or changed start another.
    void finishRound();

    Accept m_accept;
    Less m_less;
    int m_compareCost;
    std::int64_t m_spent = 0;
    std::int64_t m_budget = 0;
    Phase m_phase = Phase::Filter;
    std::vector<int> m_base;
    std::vector<int> m_rows;
    std::vector<int> m_accepted;
    std::vector<int> m_buffer;
    std::vector<int> m_later;
    std::vector<int> m_changed;
    std::size_t m_cursor = 0;
    // The merge under way: runs of m_width in m_accepted into m_buffer.
    std::size_t m_width = 0;
    std::size_t m_low = 0;
    std::size_t m_left = 0;
    std::size_t m_right = 0;
    std::size_t m_out = 0;
    bool m_merging = false;
    // Where each accepted row goes among the base, found so far.
    std::vector<std::size_t> m_places;
};

} // namespace teacher
