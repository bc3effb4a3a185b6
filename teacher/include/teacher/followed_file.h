// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "biotest/read_only_file.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace teacher {

// What one look at a followed file found.
struct FileLook
{
    enum class Kind {
        Unchanged, // nothing new
        Appended, // bytes after those read before were read
        ReadWhole, // read from its start (the first time, or after it changed)
        OpenFailed, // it cannot be opened: `problem` says why
        TooLarge, // larger than the most it is read to
        Failed, // opened, but reading failed
    };
    // Why a file read before is read from its start again.
    enum class Reread { First, Replaced, Shorter, ChangedInside };

    Kind kind = Kind::Unchanged;
    Reread reread = Reread::First;
    biotest::ReadOpenProblem problem = biotest::ReadOpenProblem::NotFound;
    // The look stopped at its budget: there may be more to read.
    bool more = false;
    // The file's size when the look opened it.
    std::uint64_t size = 0;
};

// A file that others append to, read a piece at a time: each look opens it,
// reads what was appended since the last one (at most a budget of bytes,
// so that a long file is read over several looks) and closes it again, never
// holding it between looks and never writing to it. A file that is shorter
// than what was read, is another file under the same name, or whose last
// bytes read have changed, is read again from its start. Folders, FIFOs and
// devices are refused without being opened in a way that could block.
class FollowedFile
{
public:
    static constexpr std::uint64_t kNoBudget = std::numeric_limits<std::uint64_t>::max();

    FollowedFile(std::filesystem::path path, std::uint64_t maxBytes);

    // Reads on: `restart` is called with the file's size before it is read
    // from its start, `take` with each piece of new bytes, in order. A look that stops at
    // its budget stops after a line end when the bytes read hold one, so
    // that a reader of lines is never left inside a line between looks.
    FileLook look(std::uint64_t budget, const std::function<void(std::uint64_t size)> &restart,
        const std::function<void(std::string_view)> &take);

    // Drops what was read: the next look reads from the start.
    void forget();

    const std::filesystem::path &path() const noexcept { return m_path; }
    bool seen() const noexcept { return m_seen; }
    std::uint64_t offset() const noexcept { return m_offset; }

private:
    // No value when the open file goes on from what was read; a reason to
    // read it from its start otherwise.
    std::optional<FileLook::Reread> compareWithLastLook(
        biotest::ReadOnlyFile &file, const biotest::OpenFileState &state, bool &failed);
    void keepLastBytes(std::string_view piece);

    std::filesystem::path m_path;
    std::uint64_t m_maxBytes;
    std::uint64_t m_offset = 0;
    std::uint64_t m_volume = 0;
    std::uint64_t m_index = 0;
    bool m_seen = false;
    // The last bytes read, looked at again before reading on, so that a file
    // rewritten in place is noticed even when it has not become shorter.
    std::string m_lastBytes;
};

} // namespace teacher
