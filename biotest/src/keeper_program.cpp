// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "biotest/keeper_program.h"

#include "biotest/group_privilege.h"
#include "biotest/keeper_channel.h"
#include "biotest/keeper_session.h"

#include <chrono>
#include <cstdlib>
#include <string_view>

#ifndef _WIN32
#include <csignal>
#include <unistd.h>
#endif

namespace biotest::keeper {

namespace {

constexpr std::chrono::milliseconds kDefaultLockPatience{5000};
constexpr long kMaxLockPatienceMs = 60000;

// Whether the program was started with a privilege the user does not have.
bool startedWithPrivilege()
{
#ifdef _WIN32
    return false;
#else
    return ::getuid() != ::geteuid() || ::getgid() != ::getegid();
#endif
}

std::chrono::milliseconds lockPatience(int argc, char **argv)
{
    if (startedWithPrivilege() || argc != 3 || std::string_view(argv[1]) != "--lock-patience-ms")
        return kDefaultLockPatience;
    char *end = nullptr;
    const long value = std::strtol(argv[2], &end, 10);
    if (end == argv[2] || *end != '\0' || value < 0 || value > kMaxLockPatienceMs)
        return kDefaultLockPatience;
    return std::chrono::milliseconds(value);
}

// The keeper writes to a connection the window may close at any moment: a
// failed write is an error it handles, not a signal that ends it. It holds
// no descriptor of the window's but the connection.
void prepareTheProcess()
{
#ifndef _WIN32
    std::signal(SIGPIPE, SIG_IGN);
    if (::close_range(3, ~0U, 0) != 0) {
        for (int fd = 3; fd < 1024; ++fd)
            ::close(fd);
    }
#endif
}

} // namespace

int runKeeper(int argc, char **argv)
{
    prepareTheProcess();
    std::optional<RunFiles> files = openRunFilesWithTheGroup(lockPatience(argc, argv));
    if (!files)
        return kPrivilegeNotDropped;
    KeeperSession session(std::move(*files));
    for (;;) {
        const std::optional<std::string> message = readMessageFromStandardInput();
        if (!message)
            return kWindowGone;
        const std::optional<std::string> reply = session.receive(*message);
        if (!reply)
            return kMessageRefused;
        if (!writeStandardOutput(*reply))
            return kWindowGone;
        if (session.ended())
            return kRunEnded;
    }
}

} // namespace biotest::keeper
