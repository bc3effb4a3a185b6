#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>

namespace biotest::detail {

// Why a file could not be opened for reading.
enum class ReadOpenProblem { NotFound, IsFolder, NotRegularFile, LinkLoop, Unreadable };

// A regular file open for sequential reading. Anything else under the name
// (a folder, a FIFO, a device, a link to one) is refused without being
// opened in a way that could block or have an effect; a link to a regular
// file is followed.
class ReadOnlyFile
{
public:
    ReadOnlyFile() = default;
    ~ReadOnlyFile();
    ReadOnlyFile(const ReadOnlyFile &) = delete;
    ReadOnlyFile &operator=(const ReadOnlyFile &) = delete;

    // Opens the file, or says why it cannot; a file already open is closed first.
    std::optional<ReadOpenProblem> open(const std::filesystem::path &path);

    // Reads up to `size` bytes at the current position: the number read, 0
    // at the end of the file, no value when reading fails.
    std::optional<std::size_t> read(char *buffer, std::size_t size);

    void close() noexcept;

private:
#ifdef _WIN32
    void *m_handle = nullptr;
#else
    int m_fd = -1;
#endif
};

} // namespace biotest::detail
