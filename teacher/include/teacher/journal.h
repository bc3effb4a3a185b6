// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "teacher/followed_file.h"
#include "teacher/journal_parser.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace teacher {

// What a look at the journal file found.
struct JournalChange
{
    enum class Kind {
        Unchanged, // nothing new
        Appended, // new bytes at the end were read, and only those
        ReadWhole, // read from its start: the first time, or after it shrank or was replaced
        Missing, // there is no file under the name (yet)
        Failed, // it cannot be read; the message says why
    };
    Kind kind = Kind::Unchanged;
    // Russian, for the teacher: why the file was read again whole (empty the
    // first time), why it is missing, or why it cannot be read.
    std::string message;
    // The look stopped at its budget: more of the file is still to be read.
    bool more = false;
    // How far the file is read, of its size at this look.
    std::uint64_t read = 0;
    std::uint64_t size = 0;
};

// The teacher's view of the result log, kept up to date while pupils
// append to it, as a FollowedFile: each refresh() reads what was appended
// since the last one, at most `budget` bytes of it (a long log is read over
// several looks, each ending after a line end), and a file that was
// replaced or changed before its end is read again from its start. A file
// larger than kMaxBytes is not read.
class Journal
{
public:
    // Ten years of a school's results are a few megabytes.
    static constexpr std::uint64_t kMaxBytes = 64ull * 1024 * 1024;

    explicit Journal(std::filesystem::path path);

    JournalChange refresh(std::uint64_t budget = FollowedFile::kNoBudget);

    const JournalParser &contents() const noexcept { return m_parser; }
    // The records that were in the file at the first successful read, or at
    // the read after it was emptied, replaced or changed; those after them
    // came in while the journal was open.
    std::size_t recordsAtOpen() const noexcept { return m_recordsAtOpen.value_or(0); }

private:
    std::string fileName() const;

    FollowedFile m_file;
    JournalParser m_parser;
    std::optional<std::size_t> m_recordsAtOpen;
};

} // namespace teacher
