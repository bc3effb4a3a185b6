// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace biotest {

// The size of an open file and what tells it apart from another file put
// under the same name (device and inode, or volume and file index).
struct OpenFileState
{
    std::uint64_t size = 0;
    std::uint64_t volume = 0;
    std::uint64_t index = 0;
};

// Why a file could not be opened for reading.
enum class ReadOpenProblem { NotFound, IsFolder, NotRegularFile, LinkLoop, IsLink, Unreadable };

// A regular file open for sequential reading. Anything else under the name
// (a folder, a FIFO, a device, a link to one) is refused without being
// opened in a way that could block or have an effect; a link to a regular
// file is followed unless the caller refuses links.
class ReadOnlyFile
{
public:
    ReadOnlyFile() = default;
    ~ReadOnlyFile();
    ReadOnlyFile(const ReadOnlyFile &) = delete;
    ReadOnlyFile &operator=(const ReadOnlyFile &) = delete;

    // Opens the file, or says why it cannot; a file already open is closed
    // first. Without `followLinks`, a symbolic link under the name is
    // refused (IsLink), never followed (POSIX; Windows follows none here).
    std::optional<ReadOpenProblem> open(const std::filesystem::path &path, bool followLinks = true);

    // Reads up to `size` bytes at the current position: the number read, 0
    // at the end of the file, no value when reading fails.
    std::optional<std::size_t> read(char *buffer, std::size_t size);

    // The open file's size and identity; no value when the system cannot tell.
    std::optional<OpenFileState> state() const;

    // Moves the read position to `offset` bytes from the start.
    bool seek(std::uint64_t offset);

    void close() noexcept;

private:
#ifdef _WIN32
    void *m_handle = nullptr;
#else
    int m_fd = -1;
#endif
};

// The whole of the regular file at `path`, read through ReadOnlyFile; no
// value when it cannot be opened or read, or holds more than `maxBytes`.
std::optional<std::string> readWholeFile(const std::filesystem::path &path, std::uint64_t maxBytes);

} // namespace biotest
