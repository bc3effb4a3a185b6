// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "teacher/followed_file.h"

#include <algorithm>
#include <utility>

namespace teacher {

namespace {

// Reads a growing file a portion at a time and passes on only what is new. look() opens the file
// afresh, and compareWithLastLook() decides from its identity, size and last bytes read whether to
// go on at m_offset or start again. On a new start restart() is called before any take(), so the
// caller can drop what it held.
constexpr std::size_t kChunkSize = 64 * 1024;
constexpr std::size_t kLastBytesKept = 64;

} // namespace

FollowedFile::FollowedFile(std::filesystem::path path, std::uint64_t maxBytes)
    : m_path(std::move(path))
    , m_maxBytes(maxBytes)
{
}

void FollowedFile::forget()
{
    m_offset = 0;
    m_lastBytes.clear();
    m_seen = false;
}

// No value means that reading can go on, and the file then stands at m_offset: reading the kept
// bytes again has moved it there. `failed` is set only when the file could not be put back to its
// start.
std::optional<FileLook::Reread> FollowedFile::compareWithLastLook(
    biotest::ReadOnlyFile &file, const biotest::OpenFileState &state, bool &failed)
{
    failed = false;
    if (!m_seen)
        return FileLook::Reread::First;
    if (state.volume != m_volume || state.index != m_index)
        return FileLook::Reread::Replaced;
    if (state.size < m_offset)
        return FileLook::Reread::Shorter;
    // Nothing has been taken yet, so m_offset is 0, where a newly opened file stands.
    if (m_lastBytes.empty())
        return std::nullopt;
    std::string again(m_lastBytes.size(), '\0');
    std::optional<std::size_t> got;
    if (file.seek(m_offset - m_lastBytes.size()))
        got = file.read(again.data(), again.size());
    if (got && *got == again.size() && again == m_lastBytes)
        return std::nullopt;
    // The comparison moved the position; a full reading needs it at the start again.
    failed = !file.seek(0);
    return FileLook::Reread::ChangedInside;
}

// Small pieces add up until the limit: 60 bytes kept and 10 new make 70, of which the first 6 go.
void FollowedFile::keepLastBytes(std::string_view piece)
{
    if (piece.size() >= kLastBytesKept) {
        m_lastBytes.assign(piece.substr(piece.size() - kLastBytesKept));
        return;
    }
    m_lastBytes += piece;
    if (m_lastBytes.size() > kLastBytesKept)
        m_lastBytes.erase(0, m_lastBytes.size() - kLastBytesKept);
}

FileLook FollowedFile::look(std::uint64_t budget, const std::function<void(std::uint64_t size)> &restart,
    const std::function<void(std::string_view)> &take)
{
    FileLook look;
    biotest::ReadOnlyFile file;
    if (const auto problem = file.open(m_path)) {
        // Whatever comes under the name next is read from its start.
        forget();
        look.kind = FileLook::Kind::OpenFailed;
        look.problem = *problem;
        return look;
    }
    const auto state = file.state();
    if (!state) {
        look.kind = FileLook::Kind::Failed;
        return look;
    }
    look.size = state->size;
    if (state->size > m_maxBytes) {
        look.kind = FileLook::Kind::TooLarge;
        return look;
    }
    bool failed = false;
    const std::optional<FileLook::Reread> reread = compareWithLastLook(file, *state, failed);
    if (failed) {
        look.kind = FileLook::Kind::Failed;
        return look;
    }
    if (reread) {
        forget();
        restart(state->size);
        look.kind = FileLook::Kind::ReadWhole;
        look.reread = *reread;
    }
    m_seen = true;
    m_volume = state->volume;
    m_index = state->index;

    std::string chunk(kChunkSize, '\0');
    std::uint64_t readNow = 0;
    // The size was checked before reading, but the file may grow meanwhile, so the limit is tested
    // here as well.
    while (m_offset < m_maxBytes) {
        // At least one byte is asked for, so even a budget of 0 makes progress.
        const auto want = static_cast<std::size_t>(
            std::min<std::uint64_t>(chunk.size(), std::max<std::uint64_t>(budget - readNow, 1)));
        const auto got = file.read(chunk.data(), want);
        if (!got) {
            look.kind = FileLook::Kind::Failed;
            return look;
        }
        if (*got == 0)
            break;
        std::string_view piece(chunk.data(), *got);
        readNow += *got;
        const bool atBudget = readNow >= budget;
        // At the budget the piece is cut after its last line end, if it has one. Of 100 bytes with
        // the last line end at index 79, 80 are passed on; m_offset moves by 80 and the other 20
        // are read again next time.
        if (atBudget) {
            const auto lineEnd = piece.rfind('\n');
            if (lineEnd != std::string_view::npos)
                piece = piece.substr(0, lineEnd + 1);
        }
        take(piece);
        m_offset += piece.size();
        keepLastBytes(piece);
        // ReadWhole must stay as it is, since the caller treats it differently from Appended.
        if (look.kind == FileLook::Kind::Unchanged)
            look.kind = FileLook::Kind::Appended;
        if (atBudget) {
            look.more = true;
            break;
        }
    }
    return look;
}

} // namespace teacher
