// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "biotest/run_files.h"

#include <chrono>
#include <optional>

namespace biotest::keeper {

// The installed keeper runs set-user-id and set-group-id to an account of
// its own, which holds the class's files and which the pupil is not.
//
// It keeps that account only in a folder the user neither owns nor may
// write in (the class's folder the teacher set up): there it opens the run's
// files without following links, then makes the account its real,
// effective and saved user and group for good, so that the pupil can
// neither signal nor trace it. Anywhere else whatever lies there the user
// could have put there himself (a link to the class's files, say): it gives
// the account up for the user's own ids before it opens anything. Started
// without a privilege (a build tree, Windows) it opens the files as the
// user, as anywhere else.
//
// No value when the system would not change the ids: the keeper must stop.
std::optional<RunFiles> openRunFilesAsTheKeeper(std::chrono::milliseconds lockPatience);

// Whether the program was started with ids the user does not have.
bool startedWithPrivilege() noexcept;

} // namespace biotest::keeper
