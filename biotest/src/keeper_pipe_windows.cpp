// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "keeper_pipe_windows.h"

#include "biotest/keeper_protocol.h"

#include <algorithm>

namespace biotest::keeper::detail {

// Gives overlapped pipe I/O the form of blocking calls with a time limit. readMessage, read and
// write cut the work into chunks for transfer, which starts one operation and waits for its event,
// the stop event or the time. m_event is shared by the transfers, so an object can carry only one
// at a time. It alone is closed by the destructor; the pipe and stop handles must stay open while
// the object is used.
OverlappedPipe::OverlappedPipe(HANDLE pipe, HANDLE stop)
    : m_pipe(pipe)
    , m_stop(stop)
    , m_event(CreateEventW(nullptr, TRUE, FALSE, nullptr))
{
}

OverlappedPipe::~OverlappedPipe()
{
    if (m_event)
        CloseHandle(m_event);
}

PipeOutcome OverlappedPipe::transfer(
    bool reading, char *buffer, DWORD bytes, DWORD &done, std::chrono::milliseconds patience)
{
    done = 0;
    if (!m_event)
        return PipeOutcome::Ended;
    OVERLAPPED overlapped{};
    overlapped.hEvent = m_event;
    ResetEvent(m_event);
    const BOOL finished = reading ? ReadFile(m_pipe, buffer, bytes, nullptr, &overlapped)
                                  : WriteFile(m_pipe, buffer, bytes, nullptr, &overlapped);
    // A transfer that finishes at once sets the event too, so it takes the same path as a pending
    // one.
    if (!finished && GetLastError() != ERROR_IO_PENDING)
        return PipeOutcome::Ended;
    // When both are set the wait reports the lower index, so a finished transfer wins over the
    // stop.
    const HANDLE events[] = {m_event, m_stop};
    const DWORD waited = WaitForMultipleObjects(
        m_stop ? 2 : 1, events, FALSE, static_cast<DWORD>(std::max<long long>(0, patience.count())));
    PipeOutcome outcome = PipeOutcome::Done;
    if (waited != WAIT_OBJECT_0) {
        // The transfer is called off, and waited for: the buffer is ours
        // again only once the system has let it go.
        CancelIoEx(m_pipe, &overlapped);
        outcome = waited == WAIT_TIMEOUT ? PipeOutcome::TimedOut : PipeOutcome::Stopped;
    }
    // TimedOut and Stopped stand even if the transfer finished before it could be cancelled; read
    // and write then leave `done` unused.
    if (!GetOverlappedResult(m_pipe, &overlapped, &done, TRUE) && outcome == PipeOutcome::Done)
        outcome = PipeOutcome::Ended;
    // Without this a transfer of no bytes would let read and write go round without getting
    // further.
    if (outcome == PipeOutcome::Done && done == 0)
        outcome = PipeOutcome::Ended;
    return outcome;
}

PipeOutcome OverlappedPipe::read(char *into, std::size_t bytes, std::chrono::milliseconds patience)
{
    // One deadline covers all chunks: of 100 ms, a first chunk that takes 70 leaves 30 for the
    // rest.
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (bytes > 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return PipeOutcome::TimedOut;
        DWORD got = 0;
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes, 64 * 1024));
        if (const PipeOutcome outcome = transfer(true, into, chunk, got, left); outcome != PipeOutcome::Done)
            return outcome;
        into += got;
        bytes -= got;
    }
    return PipeOutcome::Done;
}

PipeOutcome OverlappedPipe::write(std::string_view bytes, std::chrono::milliseconds patience)
{
    const auto deadline = std::chrono::steady_clock::now() + patience;
    // transfer takes a char * for both directions, so the bytes are copied into a buffer that may
    // be passed that way.
    std::string buffer(bytes);
    std::size_t sent = 0;
    while (sent < buffer.size()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return PipeOutcome::TimedOut;
        DWORD written = 0;
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(buffer.size() - sent, 64 * 1024));
        if (const PipeOutcome outcome = transfer(false, buffer.data() + sent, chunk, written, left);
            outcome != PipeOutcome::Done)
            return outcome;
        sent += written;
    }
    return PipeOutcome::Done;
}

PipeOutcome OverlappedPipe::readMessage(std::string &message, std::chrono::milliseconds patience)
{
    const auto deadline = std::chrono::steady_clock::now() + patience;
    message.assign(kHeaderBytes, '\0');
    if (const PipeOutcome outcome = read(message.data(), kHeaderBytes, patience);
        outcome != PipeOutcome::Done)
        return outcome;
    const std::optional<Header> header = decodeHeader(message);
    if (!header)
        return PipeOutcome::Ended;
    // The header stays at the front, and the body is read in behind it.
    message.resize(kHeaderBytes + header->bodyBytes);
    if (header->bodyBytes == 0)
        return PipeOutcome::Done;
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    // At least 1 ms, because read answers TimedOut for 0 without trying, even if the body is
    // already there.
    return read(
        message.data() + kHeaderBytes, header->bodyBytes, std::max(left, std::chrono::milliseconds(1)));
}

} // namespace biotest::keeper::detail
