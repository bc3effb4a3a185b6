// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The connection on POSIX systems: a socket pair, the keeper started with
// posix_spawn, its end as the keeper's descriptors 0 and 1.

#include "biotest/keeper_channel.h"

#include "keeper_channel_parts.h"

#include <cerrno>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs the keeper as a child process and exchanges framed messages with it over one stream socket.
// start fills a Child with the window's descriptor and the pid; send and receive need that
// descriptor open, and closeAndWait closes it before asking for the exit code. Bytes received
// beyond one message wait in m_pending for the next receive. readStandardInput and
// writeStandardOutput are the keeper's side, on the descriptors 0 and 1 that start sets up.
extern char **environ;

namespace biotest::keeper {

struct Connection::Child
{
    // -1 means closed: closeAndWait puts it back, so that the destructor does not close a number
    // the system may have given out again.
    int fd = -1;
    pid_t pid = -1;
    bool reaped = false;

    ~Child()
    {
        if (fd >= 0)
            ::close(fd);
        // A keeper that ends at once is reaped; one still finishing its write
        // ends by itself and is reaped by the system when the window ends.
        if (pid > 0 && !reaped)
            (void)::waitpid(pid, nullptr, WNOHANG);
    }
};

namespace {

// A descriptor above the standard three, so that the keeper's end can be
// moved onto 0 and 1 whatever the window was started with.
int aboveStandard(int fd)
{
    if (fd > 2)
        return fd;
    // F_DUPFD_CLOEXEC takes the lowest free number from 3 up, so an end that came as 0 becomes 3
    // or more. Left at 0, it would make dup2 onto 0 a copy onto itself, which does not clear
    // close-on-exec.
    const int moved = ::fcntl(fd, F_DUPFD_CLOEXEC, 3);
    ::close(fd);
    return moved;
}

} // namespace

Connection::Connection() = default;
// The unique_ptr can delete a Child only where that type is complete, so these stand below its
// definition.
Connection::~Connection() = default;
Connection::Connection(Connection &&) noexcept = default;
Connection &Connection::operator=(Connection &&) noexcept = default;

Connection Connection::start(const std::filesystem::path &program, const std::vector<std::string> &arguments,
    const std::filesystem::path &workingFolder)
{
    Connection connection;
    int ends[2];
    // SOCK_CLOEXEC keeps the window's end out of the keeper: with a copy of it open there, closing
    // it here would not end the keeper's input.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
        connection.m_startFailure = detail::startFailureText(program.u8string(), errno, false, false);
        return connection;
    }
    const int windowEnd = aboveStandard(ends[0]);
    const int keeperEnd = aboveStandard(ends[1]);

    std::vector<std::string> words{program.string()};
    words.insert(words.end(), arguments.begin(), arguments.end());
    // The pointers lead into `words`, which must stay unchanged until posix_spawn returns.
    std::vector<char *> argv;
    for (std::string &word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Both copies clear close-on-exec; the originals close at the exec.
    posix_spawn_file_actions_adddup2(&actions, keeperEnd, 0);
    posix_spawn_file_actions_adddup2(&actions, keeperEnd, 1);
    if (!workingFolder.empty())
        posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str());
    pid_t pid = -1;
    const int spawned = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    // The keeper's end is closed here whether or not the start worked: with this copy open, recv
    // would not report the end of the stream once the keeper is gone.
    posix_spawn_file_actions_destroy(&actions);
    ::close(keeperEnd);
    if (spawned != 0) {
        ::close(windowEnd);
        connection.m_startFailure = detail::startFailureText(
            program.u8string(), spawned, spawned == ENOENT || spawned == ENOTDIR, spawned == EACCES);
        return connection;
    }
    connection.m_child = std::make_unique<Child>();
    connection.m_child->fd = windowEnd;
    connection.m_child->pid = pid;
    return connection;
}

bool Connection::isOpen() const noexcept
{
    return m_child && m_child->fd >= 0;
}

// After false a front part of the message may already be sent, so sending it again would break the
// framing.
bool Connection::send(std::string_view message)
{
    if (!isOpen())
        return false;
    while (!message.empty()) {
        // MSG_NOSIGNAL: a keeper gone is an error here, not SIGPIPE.
        const ssize_t sent = ::send(m_child->fd, message.data(), message.size(), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent <= 0)
            return false;
        message.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

// Hands out a message already whole in m_pending before it looks at the clock or the socket. A
// closed socket, a bad header and lateness all give nullopt; only lateness sets m_timedOut.
std::optional<std::string> Connection::receive(std::chrono::milliseconds patience)
{
    m_timedOut = false;
    if (!isOpen())
        return std::nullopt;
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
        std::string message;
        switch (detail::takeMessage(m_pending, message)) {
        case detail::Taken::Message:
            return message;
        case detail::Taken::Bad:
            return std::nullopt;
        case detail::Taken::NeedMore:
            break;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            m_timedOut = true;
            return std::nullopt;
        }
        pollfd ready{m_child->fd, POLLIN, 0};
        // The cast drops the fraction, so one is added: with 2.7 ms left, poll waits 3 ms and does
        // not wake just short of the deadline.
        const int polled = ::poll(&ready, 1, static_cast<int>(left.count()) + 1);
        if (polled < 0 && errno == EINTR)
            continue;
        if (polled < 0)
            return std::nullopt;
        if (polled == 0)
            continue;
        char buffer[16 * 1024];
        const ssize_t got = ::recv(m_child->fd, buffer, sizeof buffer, 0);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return std::nullopt;
        m_pending.append(buffer, static_cast<std::size_t>(got));
    }
}

// No child, an end by a signal and a keeper still running all give nullopt; in the last case it
// may be called again.
std::optional<int> Connection::closeAndWait(std::chrono::milliseconds patience)
{
    if (!m_child || m_child->pid <= 0)
        return std::nullopt;
    if (m_child->fd >= 0) {
        ::close(m_child->fd);
        m_child->fd = -1;
    }
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
        int status = 0;
        const pid_t ended = ::waitpid(m_child->pid, &status, WNOHANG);
        if (ended == m_child->pid) {
            m_child->reaped = true;
            if (WIFEXITED(status))
                return WEXITSTATUS(status);
            return std::nullopt;
        }
        // The clock is read after waitpid, so a patience of 0 still collects a keeper that has
        // already ended.
        if (ended < 0 || std::chrono::steady_clock::now() >= deadline)
            return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// On false the front of `into` may already be overwritten.
bool readStandardInput(char *into, std::size_t bytes)
{
    while (bytes > 0) {
        const ssize_t got = ::read(0, into, bytes);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        into += got;
        bytes -= static_cast<std::size_t>(got);
    }
    return true;
}

bool writeStandardOutput(std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(1, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

std::filesystem::path thisProgramFolder()
{
    // With the error_code a link that cannot be read gives an empty path instead of an exception.
    std::error_code error;
    return std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
}

} // namespace biotest::keeper
