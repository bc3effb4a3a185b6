// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The computer's and the account's names on POSIX systems.

#include "biotest/detail_journal.h"

#include <cerrno>
#include <climits>
#include <string>
#include <vector>

#include <pwd.h>
#include <unistd.h>

namespace biotest {

std::string computerName()
{
#ifdef HOST_NAME_MAX
    char name[HOST_NAME_MAX + 1] = {};
#else
    char name[256] = {};
#endif
    if (::gethostname(name, sizeof name - 1) != 0)
        return {};
    return name; // NUL-terminated: the last byte is never written
}

std::string accountName()
{
    // The real user: a program started set-user-id is still run by the one
    // who started it.
    const uid_t user = ::getuid();
    long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 1024);
    for (;;) {
        passwd entry{};
        passwd *found = nullptr;
        const int error = ::getpwuid_r(user, &entry, buffer.data(), buffer.size(), &found);
        if (error == ERANGE && buffer.size() < (1u << 20)) {
            buffer.resize(buffer.size() * 2);
            continue;
        }
        if (error == EINTR)
            continue;
        if (error == 0 && found != nullptr && found->pw_name != nullptr && found->pw_name[0] != '\0')
            return found->pw_name;
        return std::to_string(user);
    }
}

} // namespace biotest
