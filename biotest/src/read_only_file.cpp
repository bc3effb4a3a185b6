// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Opening the question file (and, for the teacher's journal, the result log)
// for reading: the only place where the test core reads a file through the
// operating system directly.

#include "biotest/read_only_file.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace biotest {

// Opens an ordinary file for reading on Windows or POSIX and lets a caller read it, seek in it and
// ask for its size and identity; readWholeFile() builds on that to fetch a file of limited size.
// The two platform halves define the same methods, over m_handle or m_fd, and one of them is
// compiled. open() stores the handle only after its checks have passed, so a null handle or a
// negative descriptor means that nothing is open, and read(), state() and seek() then report
// failure.
ReadOnlyFile::~ReadOnlyFile()
{
    close();
}

#ifdef _WIN32

namespace {

ReadOpenProblem problemOf(DWORD error)
{
    if (error == ERROR_CANT_RESOLVE_FILENAME)
        return ReadOpenProblem::LinkLoop;
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? ReadOpenProblem::NotFound
                                                                          : ReadOpenProblem::Unreadable;
}

} // namespace

std::optional<ReadOpenProblem> ReadOnlyFile::open(const std::filesystem::path &path, bool)
{
    close();
    // Asked first because CreateFileW, called without FILE_FLAG_BACKUP_SEMANTICS, refuses a folder
    // with an access error, which would come out as Unreadable.
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return problemOf(GetLastError());
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return ReadOpenProblem::IsFolder;

    // Full sharing lets other programs write, rename or delete the file meanwhile. Without
    // FILE_SHARE_WRITE this call would fail while another program has the file open for writing.
    const HANDLE handle =
        CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return problemOf(GetLastError());
    // Devices and pipes can be opened by name as well. The handle is not in m_handle yet, so it
    // has to be closed here.
    if (GetFileType(handle) != FILE_TYPE_DISK) {
        CloseHandle(handle);
        return ReadOpenProblem::NotRegularFile;
    }
    m_handle = handle;
    return std::nullopt;
}

std::optional<std::size_t> ReadOnlyFile::read(char *buffer, std::size_t size)
{
    // ReadFile counts in a DWORD, so a larger request is capped at 0x40000000 bytes. The caller
    // then gets fewer bytes than it asked for and has to call again.
    const DWORD chunk = size > 0x40000000u ? 0x40000000u : static_cast<DWORD>(size);
    DWORD got = 0;
    if (m_handle == nullptr || ReadFile(static_cast<HANDLE>(m_handle), buffer, chunk, &got, nullptr) == 0)
        return std::nullopt;
    return static_cast<std::size_t>(got);
}

std::optional<OpenFileState> ReadOnlyFile::state() const
{
    BY_HANDLE_FILE_INFORMATION info{};
    if (m_handle == nullptr || GetFileInformationByHandle(static_cast<HANDLE>(m_handle), &info) == 0)
        return std::nullopt;
    OpenFileState state;
    // The high half is widened before the shift, or its bits would be lost: high 1 and low 5 give
    // 4294967301.
    state.size = (std::uint64_t(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    state.volume = info.dwVolumeSerialNumber;
    state.index = (std::uint64_t(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    return state;
}

bool ReadOnlyFile::seek(std::uint64_t offset)
{
    LARGE_INTEGER distance;
    distance.QuadPart = static_cast<LONGLONG>(offset);
    return m_handle != nullptr
        && SetFilePointerEx(static_cast<HANDLE>(m_handle), distance, nullptr, FILE_BEGIN) != 0;
}

void ReadOnlyFile::close() noexcept
{
    if (m_handle != nullptr)
        CloseHandle(static_cast<HANDLE>(m_handle));
    // Makes a second close() harmless, such as the destructor's after an explicit one.
    m_handle = nullptr;
}

#else // POSIX

namespace {

ReadOpenProblem problemOf(int error)
{
    if (error == ELOOP)
        return ReadOpenProblem::LinkLoop;
    // ENOTDIR means that a part of the path is not a folder, so nothing can exist under the full
    // name.
    return error == ENOENT || error == ENOTDIR ? ReadOpenProblem::NotFound : ReadOpenProblem::Unreadable;
}

// Serves both checks in open(), by name and on the descriptor; no value means a regular file.
std::optional<ReadOpenProblem> problemOfType(mode_t mode)
{
    if (S_ISDIR(mode))
        return ReadOpenProblem::IsFolder;
    if (!S_ISREG(mode))
        return ReadOpenProblem::NotRegularFile;
    return std::nullopt;
}

} // namespace

std::optional<ReadOpenProblem> ReadOnlyFile::open(const std::filesystem::path &path, bool followLinks)
{
    close();
    // The type is looked at before opening, since merely opening some
    // devices does something; it is checked again on the open file in case
    // the name was replaced in between.
    struct stat named
    {
    };
    // lstat describes the link itself, so the test for a link below can succeed; stat goes through
    // links and reports a circle of them as ELOOP.
    if ((followLinks ? ::stat(path.c_str(), &named) : ::lstat(path.c_str(), &named)) != 0)
        return problemOf(errno);
    if (!followLinks && S_ISLNK(named.st_mode))
        return ReadOpenProblem::IsLink;
    if (const auto problem = problemOfType(named.st_mode))
        return problem;

    // Non-blocking, so that a FIFO put there in between cannot hold the open.
    int fd = -1;
    // A signal can interrupt the call before there is a descriptor, so EINTR means trying again.
    // O_NOFOLLOW catches a link put there after the lstat.
    do {
        fd = ::open(
            path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (followLinks ? 0 : O_NOFOLLOW));
    } while (fd < 0 && errno == EINTR);
    // With O_NOFOLLOW, ELOOP is also the error for a link as the last part of the path, so it is
    // reported as IsLink then.
    if (fd < 0)
        return !followLinks && errno == ELOOP ? ReadOpenProblem::IsLink : problemOf(errno);

    struct stat opened
    {
    };
    // From here on the descriptor must be closed on failure, so problems are collected and leave
    // through one exit.
    std::optional<ReadOpenProblem> problem;
    if (::fstat(fd, &opened) != 0)
        problem = ReadOpenProblem::Unreadable;
    else
        problem = problemOfType(opened.st_mode);
    const int flags = problem ? -1 : ::fcntl(fd, F_GETFL);
    // Non-blocking mode was needed only for the opening; the other flags are kept. Testing the
    // problem first keeps an earlier one from being overwritten.
    if (!problem && (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0))
        problem = ReadOpenProblem::Unreadable;
    if (problem) {
        ::close(fd);
        return problem;
    }
    m_fd = fd;
    return std::nullopt;
}

std::optional<std::size_t> ReadOnlyFile::read(char *buffer, std::size_t size)
{
    if (m_fd < 0)
        return std::nullopt;
    for (;;) {
        const ssize_t got = ::read(m_fd, buffer, size);
        if (got >= 0)
            return static_cast<std::size_t>(got);
        if (errno != EINTR)
            return std::nullopt;
    }
}

std::optional<OpenFileState> ReadOnlyFile::state() const
{
    struct stat opened
    {
    };
    if (m_fd < 0 || ::fstat(m_fd, &opened) != 0)
        return std::nullopt;
    OpenFileState state;
    state.size = static_cast<std::uint64_t>(opened.st_size);
    state.volume = static_cast<std::uint64_t>(opened.st_dev);
    state.index = static_cast<std::uint64_t>(opened.st_ino);
    return state;
}

bool ReadOnlyFile::seek(std::uint64_t offset)
{
    return m_fd >= 0 && ::lseek(m_fd, static_cast<off_t>(offset), SEEK_SET) == static_cast<off_t>(offset);
}

void ReadOnlyFile::close() noexcept
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

#endif

// The size is checked against the limit before memory is reserved. An empty file gives an empty
// string, not a missing value.
std::optional<std::string> readWholeFile(const std::filesystem::path &path, std::uint64_t maxBytes)
{
    ReadOnlyFile file;
    if (file.open(path))
        return std::nullopt;
    const std::optional<OpenFileState> state = file.state();
    if (!state || state->size > maxBytes)
        return std::nullopt;
    std::string bytes(static_cast<std::size_t>(state->size), '\0');
    std::size_t got = 0;
    // One read may return less than asked, so each goes on where the last stopped. The size was
    // taken once: later growth is ignored, and if 1000 bytes were expected but the file ends after
    // 700, the string is cut to 700.
    while (got < bytes.size()) {
        const std::optional<std::size_t> n = file.read(bytes.data() + got, bytes.size() - got);
        if (!n)
            return std::nullopt;
        if (*n == 0)
            break;
        got += *n;
    }
    bytes.resize(got);
    return bytes;
}

} // namespace biotest
