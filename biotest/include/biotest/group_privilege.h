// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "biotest/run_files.h"

#include <chrono>
#include <optional>

namespace biotest {

// The installed test runs set-group-id: it opens its two files with the
// kit's group, which pupils are not in, and then gives the group up for
// good, before any library starts, so that nothing else it does runs with
// it. On a system without set-group-id programs there is nothing to drop.

// Makes the real, effective and saved group the user's own group. False
// when the system refused: the program must not go on.
bool dropGroupPrivilege() noexcept;

// Opens the run's files in the current folder with the group the program
// was started with, then drops the group. In a folder the user may write in
// the group is dropped first: whatever lies there (a link to another
// class's files, say) the user could have put there himself, so the group
// must not reach through it. No value when the group could not be dropped.
std::optional<RunFiles> openRunFilesWithTheGroup(
    std::chrono::milliseconds lockPatience = std::chrono::seconds(5));

} // namespace biotest
