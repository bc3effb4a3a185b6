// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The core tests' main: GoogleTest, or one child role when a test started
// this program as a copy of itself.
#include "child_process.h"

#include <gmock/gmock.h>

int main(int argc, char **argv)
{
    if (const std::optional<int> exitCode = biotest::tests::runChildRole(argc, argv))
        return *exitCode;
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
