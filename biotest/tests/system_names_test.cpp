// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The computer's and the account's names in the detail journal come from
// the system, never from the environment, which the pupil sets. The
// environment is changed in a copy of this program, its own.

#include "biotest/detail_journal.h"

#include "child_process.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace biotest {
namespace {

using Arguments = std::vector<std::string>;

const char *const kVariables[] = {"USER", "LOGNAME", "USERNAME", "HOSTNAME", "COMPUTERNAME", "USERDOMAIN"};
constexpr const char *kForged = "Чужой";

// names-in-forged-environment OUT: sets every variable that names the user
// or the computer to a forged name, then writes the two names to OUT.
const tests::ChildRole namesInForgedEnvironment(
    "names-in-forged-environment", [](const Arguments &arguments) {
        for (const char *variable : kVariables) {
#ifdef _WIN32
            if (_putenv_s(variable, kForged) != 0)
                return 2;
#else
        if (setenv(variable, kForged, 1) != 0)
            return 2;
#endif
        }
        tests::writeBytes(std::filesystem::u8path(arguments.at(0)), computerName() + "\n" + accountName());
        return 0;
    });

TEST(SystemNames, AreNotTakenFromTheEnvironment)
{
    const std::string computer = computerName();
    const std::string account = accountName();
    ASSERT_FALSE(computer.empty());
    ASSERT_FALSE(account.empty());
    EXPECT_NE(account, kForged);

    const tests::TempFolder folder;
    const std::filesystem::path out = folder / "names.txt";
    tests::ChildProcess child("names-in-forged-environment", {out.u8string()});
    ASSERT_EQ(child.wait(), 0);
    EXPECT_EQ(tests::readBytes(out), computer + "\n" + account);
}

} // namespace
} // namespace biotest
