// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Copies of the running test program, started in a child role: a test that
// needs several processes (writers sharing one file, one holding a lock)
// starts them this way on every system, without fork.
//
// A role is registered by name with a function over its arguments; the test
// program's main() hands an invocation `--child NAME ARGUMENT...` to it.
// Arguments travel as UTF-8, so paths pass whole on Windows too.

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace biotest::tests {

using ChildRoleMain = int (*)(const std::vector<std::string> &arguments);

// Registers a role; made as a static object beside the tests that use it.
class ChildRole
{
public:
    ChildRole(const char *name, ChildRoleMain main);
};

// The exit code of the role this invocation asks for, or nothing when it is
// an ordinary run of the tests.
std::optional<int> runChildRole(int argc, char **argv);

// A copy of this test program running a role. The destructor waits for it.
class ChildProcess
{
public:
    ChildProcess(const std::string &role, const std::vector<std::string> &arguments);
    ~ChildProcess();
    ChildProcess(const ChildProcess &) = delete;
    ChildProcess &operator=(const ChildProcess &) = delete;

    // Waits for the copy to end: its exit code, or -1 when it could not be
    // started or did not end normally.
    int wait();

private:
    struct Running;
    std::unique_ptr<Running> m_running;
    std::optional<int> m_exitCode;
};

} // namespace biotest::tests
