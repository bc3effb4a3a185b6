// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The service's reads and writes on a named pipe of the test's own: each
// ends as the window's end of the pipe makes it end, and a silent window or
// the service's stop ends a read however long it was given.

#include "keeper_pipe_windows.h"

#include "biotest/keeper_protocol.h"

#include <gtest/gtest.h>

#include <string>

namespace biotest::keeper {
namespace {

using namespace std::chrono_literals;
using detail::OverlappedPipe;
using detail::PipeOutcome;

// Holds both ends of one pipe in the same process and thread. An OverlappedPipe made in a test
// body is destroyed before TearDown closes the handles it was given.
class ServicePipe : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process id keeps test programs running side by side apart, and the counter does the
        // same for the tests of one program.
        const std::wstring name = L"\\\\.\\pipe\\frogkit-test-" + std::to_wstring(GetCurrentProcessId())
            + L"-" + std::to_wstring(++s_count);
        // A byte pipe keeps no message boundaries, so the reader has to find where a message ends.
        // The 4096-byte buffers take the client's short writes before anyone reads, which the
        // single thread depends on.
        server = CreateNamedPipeW(name.c_str(), PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED,
            PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS, 1, 4096, 4096, 0,
            nullptr);
        ASSERT_NE(server, INVALID_HANDLE_VALUE);
        // The pipe instance already exists, so the client can connect without a ConnectNamedPipe
        // call on the server's side.
        client =
            CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(client, INVALID_HANDLE_VALUE);
        // Manual reset: once set, the event stays set for whatever waits on it later.
        stop = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    }
    void TearDown() override
    {
        closeClient();
        CloseHandle(server);
        CloseHandle(stop);
    }
    void clientWrites(const std::string &bytes)
    {
        DWORD written = 0;
        ASSERT_TRUE(WriteFile(client, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr));
        ASSERT_EQ(written, bytes.size());
    }
    void closeClient()
    {
        if (client != INVALID_HANDLE_VALUE)
            CloseHandle(client);
        // Marks the handle as closed, so TearDown can call this again after a test has closed the
        // client itself.
        client = INVALID_HANDLE_VALUE;
    }

    // Static because each test gets a new fixture object, in which a plain member would start from
    // zero again.
    static inline int s_count = 0;
    HANDLE server = INVALID_HANDLE_VALUE;
    HANDLE client = INVALID_HANDLE_VALUE;
    HANDLE stop = nullptr;
};

TEST_F(ServicePipe, ReadsAWholeMessageAndWritesTheReply)
{
    OverlappedPipe io(server, stop);
    const std::string hello = encode(Request(Hello{}));
    // The message split in two writes is still one message.
    clientWrites(hello.substr(0, 3));
    clientWrites(hello.substr(3));
    std::string message;
    // The long limit helps tell the outcomes apart: running into it would give TimedOut, not the
    // outcome expected here.
    ASSERT_EQ(io.readMessage(message, 60s), PipeOutcome::Done);
    EXPECT_EQ(message, hello);

    const std::string reply = encode(Reply(Ready{}));
    ASSERT_EQ(io.write(reply, 60s), PipeOutcome::Done);
    std::string got(reply.size(), '\0');
    DWORD read = 0;
    ASSERT_TRUE(ReadFile(client, got.data(), static_cast<DWORD>(got.size()), &read, nullptr));
    EXPECT_EQ(got.substr(0, read), reply);
}

TEST_F(ServicePipe, ASilentWindowTimesOut)
{
    OverlappedPipe io(server, stop);
    std::string message;
    EXPECT_EQ(io.readMessage(message, 50ms), PipeOutcome::TimedOut);
    // Half a message, then silence, times out too.
    clientWrites(encode(Request(Hello{})).substr(0, 2));
    EXPECT_EQ(io.readMessage(message, 50ms), PipeOutcome::TimedOut);
}

TEST_F(ServicePipe, AWindowGoneEndsTheReadAndTheWrite)
{
    OverlappedPipe io(server, stop);
    clientWrites(encode(Request(Hello{})).substr(0, 4));
    closeClient();
    std::string message;
    EXPECT_EQ(io.readMessage(message, 60s), PipeOutcome::Ended);
    EXPECT_EQ(io.write("x", 60s), PipeOutcome::Ended);
}

TEST_F(ServicePipe, AHeaderTheProtocolDoesNotKnowEndsTheSession)
{
    OverlappedPipe io(server, stop);
    // The length is passed because the zero bytes would otherwise end the string after its first
    // byte. The client stays open, so Ended comes from these bytes and not from a closed pipe.
    clientWrites(std::string("\x7f\x00\x00\x00\x00", 5));
    std::string message;
    EXPECT_EQ(io.readMessage(message, 60s), PipeOutcome::Ended);
}

TEST_F(ServicePipe, TheServicesStopEndsAWaitingRead)
{
    OverlappedPipe io(server, stop);
    // Set before the read begins, so no second thread is needed; the read must notice an event
    // that is already signalled.
    SetEvent(stop);
    std::string message;
    EXPECT_EQ(io.readMessage(message, 60s), PipeOutcome::Stopped);
}

} // namespace
} // namespace biotest::keeper
