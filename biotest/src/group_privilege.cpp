// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "biotest/group_privilege.h"

#ifndef _WIN32
#include <unistd.h>
#endif

namespace biotest {

bool dropGroupPrivilege() noexcept
{
#ifdef _WIN32
    return true;
#else
    const gid_t own = ::getgid();
    if (::setresgid(own, own, own) != 0)
        return false;
    gid_t real = 0;
    gid_t effective = 0;
    gid_t saved = 0;
    return ::getresgid(&real, &effective, &saved) == 0 && real == own && effective == own && saved == own;
#endif
}

namespace {

// Whether the real user may write in the current folder: access() looks
// with the real ids, not with the group the program was started with.
bool userMayWriteHere() noexcept
{
#ifdef _WIN32
    return false;
#else
    return ::access(".", W_OK) == 0;
#endif
}

} // namespace

std::optional<RunFiles> openRunFilesWithTheGroup(std::chrono::milliseconds lockPatience)
{
    if (userMayWriteHere() && !dropGroupPrivilege())
        return std::nullopt;
    RunFiles files = RunFiles::open(lockPatience);
    if (!dropGroupPrivilege())
        return std::nullopt;
    return files;
}

} // namespace biotest
