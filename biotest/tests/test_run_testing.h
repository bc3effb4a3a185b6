// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "biotest/test_run.h"

#include <cstdint>

namespace biotest {

// The question counter, which the run keeps to itself (nothing shows it), as
// the tests read it.
struct TestRun::Testing
{
    static std::uint8_t questionNumber(const TestRun &run) noexcept { return run.m_questionNumber; }
};

} // namespace biotest
