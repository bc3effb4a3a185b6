// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "teacher/journal_parser.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace biotest {
class ReadOnlyFile;
struct OpenFileState;
} // namespace biotest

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
};

// The teacher's view of the result log, kept up to date while pupils
// append to it. Each refresh() opens the file, reads what was appended since
// the last one and closes it again, so the journal never holds the file
// between looks and never writes to it. A file that has grown is read from
// where the last look stopped; one that is shorter than what was read, is
// another file under the same name, or whose bytes before that point have
// changed, is read again from its start. Folders, FIFOs and devices are
// refused without being opened in a way that could block, and a file larger
// than kMaxBytes is not read.
class Journal
{
public:
    // Ten years of a school's results are a few megabytes.
    static constexpr std::uint64_t kMaxBytes = 64ull * 1024 * 1024;

    explicit Journal(std::filesystem::path path);

    JournalChange refresh();

    const JournalParser &contents() const noexcept { return m_parser; }
    // The records that were in the file at the first successful read, or at
    // the read after it was emptied, replaced or changed; those after them
    // came in while the journal was open.
    std::size_t recordsAtOpen() const noexcept { return m_recordsAtOpen.value_or(0); }

private:
    // Drops what was read, so that the next look reads the file from its start.
    void forget();
    JournalChange readFromStart(std::string message);
    JournalChange unreadable() const;
    // Whether the open file goes on from what the last look read: nothing to
    // say, or read from its start (and why); no value when it cannot be read.
    std::optional<JournalChange> compareWithLastLook(
        biotest::ReadOnlyFile &file, const biotest::OpenFileState &state);
    // Reads the rest of the file: whether anything was read; no value when
    // reading fails.
    std::optional<bool> readOn(biotest::ReadOnlyFile &file);
    void keepLastBytes(std::string_view piece);

    std::filesystem::path m_path;
    JournalParser m_parser;
    std::uint64_t m_offset = 0;
    std::uint64_t m_volume = 0;
    std::uint64_t m_index = 0;
    bool m_seenFile = false;
    // The last bytes read, looked at again before reading on, so that a file
    // rewritten in place is noticed even when it has not become shorter.
    std::string m_lastBytes;
    std::optional<std::size_t> m_recordsAtOpen;
};

} // namespace teacher
