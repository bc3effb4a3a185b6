// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "teacher/detail_file.h"
#include "teacher/detail_pairing.h"
#include "teacher/journal.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace teacher {

// A test folder's two journals, t2.txt and the detail journal, read
// together a piece at a time, with the pairing of their lines. One look at
// the folder reads the detail journal first, then the log (so that every
// detail line has its record among those read), and pairs what came once
// both are read to their ends; step() does a budget's worth of it, so that
// a window can show a long log as it comes without stopping for it.
class JournalSource
{
public:
    // The bytes one step reads of a file at most: a few milliseconds' work.
    static constexpr std::uint64_t kStepBytes = 512 * 1024;

    struct Step
    {
        // What this step found in the log, for the table to take in.
        JournalChange change;
        // The look is over: both files were read to their ends and paired.
        bool done = true;
        // Once the look is over, what it found in the log as a whole (the
        // first step's kind and message when it was read from its start),
        // and whether the detail lines changed.
        JournalChange look;
        bool detailsChanged = false;
    };

    explicit JournalSource(const std::filesystem::path &folder);

    Step step(std::uint64_t budget = kStepBytes);

    const Journal &journal() const noexcept { return m_journal; }
    const DetailFile &details() const noexcept { return m_details; }
    // Whether the folder has a detail journal with lines in it.
    bool hasDetails() const noexcept { return m_details.present() && m_details.size() > 0; }
    std::optional<std::size_t> detailOf(std::size_t record) const { return m_pairing.detailOf(record); }
    const DetailPairing &pairing() const noexcept { return m_pairing; }

    // The first row of this lesson: with detail lines, of the records of
    // today's date `today` ("YYYY-MM-DD") from `time` ("HH:MM:SS") on;
    // without, of those that came in since the log was opened.
    std::size_t lessonStartRow(std::string_view today, std::string_view time) const;

private:
    Journal m_journal;
    DetailFile m_details;
    DetailPairing m_pairing;
    bool m_readingLog = false;
    // What the look so far found.
    JournalChange m_look;
    bool m_lookSawDetails = false;
    bool m_resetPairing = false;
};

} // namespace teacher
