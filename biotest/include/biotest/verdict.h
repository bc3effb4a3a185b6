// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace biotest {

// Whether the pupil's answer to a question was right.
enum class Verdict { Right, Wrong };

} // namespace biotest
