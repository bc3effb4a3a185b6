// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the two system-specific halves of the window's connection share.

#include <string>

namespace biotest::keeper::detail {

enum class Taken { Message, NeedMore, Bad };

// Moves the first whole message out of the bytes received so far, when they
// hold one; Bad when they start with a header the protocol does not know.
Taken takeMessage(std::string &pending, std::string &message);

// The Russian reason a program could not be started, from the system's error.
std::string startFailureText(const std::string &program, int error, bool missing, bool denied);

} // namespace biotest::keeper::detail
