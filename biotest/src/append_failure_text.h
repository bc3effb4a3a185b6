// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "locked_append.h"

#include <string>

namespace biotest::detail {

// Why an append to one of the test's files failed, in Russian, as the end of
// a sentence that names the file ("...: нет права записи").
std::string reasonOf(const AppendFailure &failure);

} // namespace biotest::detail
