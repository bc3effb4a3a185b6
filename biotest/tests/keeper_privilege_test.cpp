// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Where the installed keeper keeps its account and where it takes the
// pupil's. The cases need root, which lets a copy of this test program take
// the ids that exec of a set-user-id, set-group-id program gives.

#include "biotest/keeper_privilege.h"

#include "child_process.h"
#include "question_lines.h"
#include "temp_folder.h"

#include "testing/param_name.h"

#include <gtest/gtest.h>

#ifndef _WIN32

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace biotest {
namespace {

namespace fs = std::filesystem;
using Arguments = std::vector<std::string>;

// Accounts that nothing on the machine uses.
constexpr uid_t kKeeper = 54331;
constexpr gid_t kKeeperGroup = 54332;
constexpr uid_t kPupil = 54333;
constexpr gid_t kPupilGroup = 54334;

// open-as-the-keeper FOLDER RESULT: as the pupil running the set-user-id
// keeper, in FOLDER, opens the run's files as the keeper does and writes
// whose ids it then has, for good, and whether the questions were read.
const tests::ChildRole openAsTheKeeper("open-as-the-keeper", [](const Arguments &arguments) {
    const gid_t groups[] = {kPupilGroup};
    if (::setgroups(1, groups) != 0 || ::setresgid(kPupilGroup, kKeeperGroup, kKeeperGroup) != 0
        || ::setresuid(kPupil, kKeeper, kKeeper) != 0 || ::chdir(arguments.at(0).c_str()) != 0)
        return 1;
    std::optional<RunFiles> files = keeper::openRunFilesAsTheKeeper(std::chrono::seconds(5));
    if (!files)
        return 2;
    uid_t users[3];
    gid_t userGroups[3];
    ::getresuid(&users[0], &users[1], &users[2]);
    ::getresgid(&userGroups[0], &userGroups[1], &userGroups[2]);
    std::string result = "mixed";
    if (users[0] == kKeeper && users[1] == kKeeper && users[2] == kKeeper && userGroups[0] == kKeeperGroup
        && userGroups[1] == kKeeperGroup && userGroups[2] == kKeeperGroup)
        result = "keeper";
    if (users[0] == kPupil && users[1] == kPupil && users[2] == kPupil && userGroups[0] == kPupilGroup
        && userGroups[1] == kPupilGroup && userGroups[2] == kPupilGroup)
        result = "pupil";
    result += files->questions.open() ? " read" : " refused";
    tests::writeBytes(arguments.at(1), result);
    return 0;
});

struct FolderCase : kit::tests::NamedCase
{
    uid_t folderOwner;
    mode_t folderMode;
    bool questionsBehindALink;
    const char *expected; // whose ids the keeper keeps, and whether it read the questions
};

class KeeperPrivilege : public ::testing::TestWithParam<FolderCase>
{
};

TEST_P(KeeperPrivilege, IsKeptOnlyInAFolderOutOfThePupilsReach)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root, to take the pupil's and the keeper's ids";
    const FolderCase &c = GetParam();
    tests::TempFolder folder;
    tests::TempFolder results;
    ASSERT_EQ(::chmod(results.path().c_str(), 0777), 0);
    // The questions are the keeper's alone.
    const fs::path questions = folder / (c.questionsBehindALink ? "questions.txt" : "t1.txt");
    tests::writeBytes(questions, tests::joined(tests::linesOf(tests::madeUpRecords(27))));
    ASSERT_EQ(::chown(questions.c_str(), kKeeper, kKeeperGroup), 0);
    ASSERT_EQ(::chmod(questions.c_str(), 0600), 0);
    if (c.questionsBehindALink)
        fs::create_symlink("questions.txt", folder / "t1.txt");
    tests::writeBytes(folder / "t2.txt", "");
    ASSERT_EQ(::chown((folder / "t2.txt").c_str(), kKeeper, kKeeperGroup), 0);
    ASSERT_EQ(::chmod((folder / "t2.txt").c_str(), 0600), 0);
    ASSERT_EQ(::chown(folder.path().c_str(), c.folderOwner, c.folderOwner == 0 ? 0 : kPupilGroup), 0);
    ASSERT_EQ(::chmod(folder.path().c_str(), c.folderMode), 0);

    const fs::path result = results / "result";
    tests::ChildProcess child("open-as-the-keeper", {folder.path().u8string(), result.u8string()});
    ASSERT_EQ(child.wait(), 0);
    EXPECT_EQ(tests::readBytes(result), c.expected);
    ASSERT_EQ(::chmod(folder.path().c_str(), 0755), 0);
}

const FolderCase kFolders[] = {
    {"TheClassFolder", 0, 0755, false, "keeper read"},
    {"TheClassFolderWithALinkedQuestionFile", 0, 0755, true, "keeper refused"},
    {"APupilsOwnFolderMadeReadOnly", kPupil, 0555, false, "pupil refused"},
    {"AFolderEveryoneMayWriteIn", 0, 0777, false, "pupil refused"},
};

INSTANTIATE_TEST_SUITE_P(Folders, KeeperPrivilege, ::testing::ValuesIn(kFolders), kit::tests::ParamName());

} // namespace
} // namespace biotest

#endif
