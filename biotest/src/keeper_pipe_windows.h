// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Reads and writes on a pipe opened for overlapped I/O, each waited for at
// most a given time and given up at once when a stop event is set.

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace biotest::keeper::detail {

enum class PipeOutcome { Done, Ended, TimedOut, Stopped };

class OverlappedPipe
{
public:
    // `pipe` stays the caller's; `stop` may be null.
    OverlappedPipe(HANDLE pipe, HANDLE stop);
    ~OverlappedPipe();
    OverlappedPipe(const OverlappedPipe &) = delete;
    OverlappedPipe &operator=(const OverlappedPipe &) = delete;

    // Exactly `bytes` bytes.
    PipeOutcome read(char *into, std::size_t bytes, std::chrono::milliseconds patience);
    PipeOutcome write(std::string_view bytes, std::chrono::milliseconds patience);
    // The next whole message of the protocol (a header it knows, then the
    // body), with `patience` for all of it; Ended too for a header it does
    // not know.
    PipeOutcome readMessage(std::string &message, std::chrono::milliseconds patience);

private:
    PipeOutcome transfer(
        bool reading, char *buffer, DWORD bytes, DWORD &done, std::chrono::milliseconds patience);

    HANDLE m_pipe;
    HANDLE m_stop;
    HANDLE m_event;
};

} // namespace biotest::keeper::detail
