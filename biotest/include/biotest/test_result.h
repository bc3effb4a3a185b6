// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <string>

namespace biotest {

// The outcome of a finished test run.
struct TestResult
{
    std::uint8_t correctCount = 0; // right answers out of 27
    std::uint8_t percentage = 0; // share of right answers, in whole per cent
    std::string grade; // one of the grade texts of grading.h
};

} // namespace biotest
