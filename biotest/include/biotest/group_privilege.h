#pragma once

namespace biotest {

// The installed test runs set-group-id: it opens its two files with the
// kit's group, which pupils are not in, and then gives the group up for
// good, before any library starts, so that nothing else it does runs with
// it. On a system without set-group-id programs there is nothing to drop.

// Makes the real, effective and saved group the user's own group. False
// when the system refused: the program must not go on.
bool dropGroupPrivilege() noexcept;

} // namespace biotest
