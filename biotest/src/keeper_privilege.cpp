// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "biotest/keeper_privilege.h"

#ifndef _WIN32
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace biotest::keeper {

#ifdef _WIN32

bool startedWithPrivilege() noexcept
{
    return false;
}

std::optional<RunFiles> openRunFilesAsTheKeeper(std::chrono::milliseconds lockPatience)
{
    return RunFiles::open(lockPatience);
}

#else

bool startedWithPrivilege() noexcept
{
    return ::getuid() != ::geteuid() || ::getgid() != ::getegid();
}

namespace {

// Makes `user` and `group` the real, effective and saved ids, and checks
// that they took.
bool becomeForGood(uid_t user, gid_t group) noexcept
{
    if (::setresgid(group, group, group) != 0 || ::setresuid(user, user, user) != 0)
        return false;
    uid_t realUser = 0, effectiveUser = 0, savedUser = 0;
    gid_t realGroup = 0, effectiveGroup = 0, savedGroup = 0;
    return ::getresuid(&realUser, &effectiveUser, &savedUser) == 0
        && ::getresgid(&realGroup, &effectiveGroup, &savedGroup) == 0 && realUser == user
        && effectiveUser == user && savedUser == user && realGroup == group && effectiveGroup == group
        && savedGroup == group;
}

// Whether the current folder is out of the user's reach: not his, and not
// writable by him (access() looks with the real ids).
bool currentFolderOutOfTheUsersReach(uid_t user) noexcept
{
    struct stat folder
    {
    };
    if (::stat(".", &folder) != 0 || folder.st_uid == user)
        return false;
    return ::access(".", W_OK) != 0 && (errno == EACCES || errno == EROFS);
}

} // namespace

std::optional<RunFiles> openRunFilesAsTheKeeper(std::chrono::milliseconds lockPatience)
{
    const uid_t user = ::getuid();
    const gid_t userGroup = ::getgid();
    const uid_t keeper = ::geteuid();
    const gid_t keeperGroup = ::getegid();
    const bool keep = startedWithPrivilege() && currentFolderOutOfTheUsersReach(user);
    if (!keep && !becomeForGood(user, userGroup))
        return std::nullopt;
    // The current folder stays the one looked at: the names below are
    // opened in it, whatever is renamed meanwhile.
    RunFiles files = RunFiles::open(lockPatience, !keep);
    if (keep && !becomeForGood(keeper, keeperGroup))
        return std::nullopt;
    return files;
}

#endif

} // namespace biotest::keeper
