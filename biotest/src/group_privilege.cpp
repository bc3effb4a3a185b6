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

} // namespace biotest
