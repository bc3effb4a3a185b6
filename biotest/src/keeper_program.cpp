// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "biotest/keeper_program.h"

#include "biotest/detail_journal.h"
#include "biotest/keeper_channel.h"
#include "biotest/keeper_privilege.h"
#include "biotest/keeper_session.h"
#ifdef _WIN32
#include "biotest/keeper_service.h"
#endif

#include <chrono>
#include <cstdlib>
#include <string_view>

#ifndef _WIN32
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace biotest::keeper {

namespace {

constexpr std::chrono::milliseconds kDefaultLockPatience{5000};
constexpr long kMaxLockPatienceMs = 60000;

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

#ifndef _WIN32
// Descriptor `fd` on /dev/null, when it is not open or must not be used.
void onNull(int fd, bool always)
{
    if (!always && ::fcntl(fd, F_GETFD) != -1)
        return;
    const int null = ::open("/dev/null", O_RDWR);
    if (null >= 0 && null != fd) {
        ::dup2(null, fd);
        ::close(null);
    }
}
#endif

// Nothing of what the user can set reaches the keeper: no environment (it
// reads none), no core dump and no tracing of its memory, no terminal's
// signals; a too-large write fails and is cut back instead of killing it,
// and a write to a window gone is an error, not a signal. It holds no
// descriptor of the window's but the connection, and a started keeper's
// diagnostics go nowhere the user chose.
void prepareTheProcess(bool privileged)
{
#ifndef _WIN32
    ::clearenv();
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
    onNull(0, false);
    onNull(1, false);
    onNull(2, privileged);
    if (::close_range(3, ~0U, 0) != 0) {
        for (int fd = 3; fd < 1024; ++fd)
            ::close(fd);
    }
    ::setsid();
#else
    (void)privileged;
#endif
}

} // namespace

int runKeeper(int argc, char **argv)
{
#ifdef _WIN32
    if (argc == 2 && std::string_view(argv[1]) == "--service")
        return service::runService();
#endif
    const bool privileged = startedWithPrivilege();
    prepareTheProcess(privileged);
    // The journal names the pupil's account, told before the keeper takes
    // its own.
    const std::string account = accountName();
    std::optional<RunFiles> files = openRunFilesAsTheKeeper(lockPatience(argc, argv));
    if (!files)
        return kPrivilegeNotDropped;
    KeeperSession session(std::move(*files), account);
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
