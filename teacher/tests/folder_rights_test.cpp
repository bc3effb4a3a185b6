// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "teacher/folder_rights.h"

#include "temp_folder.h"
#include "testing/param_name.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace {

using biotest::tests::TempFolder;
using biotest::tests::writeBytes;

// Checks the warning about test files open to every account in three stages: from given mode
// numbers, from a comparison of two states, and from real files on disk. The first two stages need
// no files and run on each platform; the last sets real modes and is left out on Windows. Each
// table row carries a name for its test and the result expected.
struct ModesCase : kit::tests::NamedCase
{
    // File names with their full modes in octal, file type included. Only the last digit concerns
    // other accounts: 4 lets them read, 2 lets them write, 6 both.
    std::vector<std::pair<std::string, std::uint32_t>> modes;
    // What the warning says each open file is open to, in order.
    std::vector<std::string> said;
};

class OpenClassFiles : public ::testing::TestWithParam<ModesCase>
{
};

TEST_P(OpenClassFiles, AreNamedWithWhatEveryAccountMayDo)
{
    const ModesCase &c = GetParam();
    const std::string warning = teacher::openFilesWarning(teacher::openToEveryAccount(c.modes));
    // With nothing open there must be no text at all, not the opening words with an empty list.
    if (c.said.empty()) {
        EXPECT_EQ(warning, "");
        return;
    }
    // The parts are joined in the order given, so the order of the files in the warning is checked
    // as well.
    std::string files;
    for (const std::string &part : c.said)
        files += (files.empty() ? "" : "; ") + part;
    EXPECT_EQ(warning,
        "Внимание: файлы теста открыты всем учётным записям компьютера, и ученикам тоже: " + files
            + ". Дайте им права из руководства (раздел «Права на файлы теста»): t1.txt — 0640, t2.txt и "
              "t2-details.csv — 0660, группа frogkit.");
}

// 0100662 ends in 2, so the journal is said to be open to changing only, without «читать»; 0100604
// ends in 4 and is open to reading although its group has no rights.
INSTANTIATE_TEST_SUITE_P(Modes, OpenClassFiles,
    ::testing::Values(ModesCase{{"ThePackagesRights"},
                          {{"t1.txt", 0100640}, {"t2.txt", 0100660}, {"t2-details.csv", 0100660}}, {}},
        // Group and owner bits, and set-group-id, open nothing to others.
        ModesCase{{"OwnerAndGroupOnly"}, {{"t1.txt", 0102770}, {"t2.txt", 0100600}}, {}},
        ModesCase{
            {"QuestionsReadableByAll"}, {{"t1.txt", 0100644}, {"t2.txt", 0100660}}, {"t1.txt — читать"}},
        ModesCase{
            {"LogOpenToAll"}, {{"t1.txt", 0100640}, {"t2.txt", 0100666}}, {"t2.txt — читать и изменять"}},
        ModesCase{{"JournalWritableOnly"}, {{"t2-details.csv", 0100662}}, {"t2-details.csv — изменять"}},
        ModesCase{{"EveryFileInTheFoldersOrder"},
            {{"t1.txt", 0100604}, {"t2.txt", 0100666}, {"t2-details.csv", 0100664}},
            {"t1.txt — читать", "t2.txt — читать и изменять", "t2-details.csv — читать"}},
        // A backup or an archive beside them is the teacher's own business.
        ModesCase{{"OtherFilesAreNotTheClasss"}, {{"t1.bak", 0100666}, {"архив.txt", 0100644}}, {}}),
    kit::tests::ParamName());

struct NewsCase : kit::tests::NamedCase
{
    // What was open at the last look and what is open now; a file absent from a list is not open.
    // The two flags after a name are reading, then writing.
    std::vector<teacher::OpenFile> before;
    std::vector<teacher::OpenFile> now;
    bool news;
};

class RightsNews : public ::testing::TestWithParam<NewsCase>
{
};

// Told again only when a file, or a right on one, is opened: a file
// narrowed, or the same as before, is no news.
TEST_P(RightsNews, IsAFileOrARightOpened)
{
    EXPECT_EQ(teacher::opensMore(GetParam().before, GetParam().now), GetParam().news);
}

// In «AFileNarrowed» t1.txt leaves the list and t2.txt stays as it was, so the answer is no.
// «AnotherFileOpened» keeps t1.txt and adds t2.txt, and one addition is enough for a yes.
INSTANTIATE_TEST_SUITE_P(Changes, RightsNews,
    ::testing::Values(NewsCase{{"NothingOpen"}, {}, {}, false},
        NewsCase{{"AFileOpened"}, {}, {{"t2.txt", true, false}}, true},
        NewsCase{{"AnotherFileOpened"}, {{"t1.txt", true, false}},
            {{"t1.txt", true, false}, {"t2.txt", false, true}}, true},
        NewsCase{{"WritingOpenedToo"}, {{"t2.txt", true, false}}, {{"t2.txt", true, true}}, true},
        NewsCase{{"TheSame"}, {{"t2.txt", true, true}}, {{"t2.txt", true, true}}, false},
        NewsCase{{"WritingClosed"}, {{"t2.txt", true, true}}, {{"t2.txt", true, false}}, false},
        NewsCase{{"AFileNarrowed"}, {{"t1.txt", true, false}, {"t2.txt", true, false}},
            {{"t2.txt", true, false}}, false}),
    kit::tests::ParamName());

#ifndef _WIN32
class FolderRights : public ::testing::Test
{
protected:
    // The mode is set by chmod() after writing, because the mode a new file gets depends on the
    // umask of whoever runs the tests.
    void make(const std::string &name, mode_t mode)
    {
        writeBytes(folder / name, "x");
        ASSERT_EQ(::chmod((folder / name).c_str(), mode), 0);
    }
    TempFolder folder;
};

TEST_F(FolderRights, AreReadFromTheFilesThere)
{
    EXPECT_EQ(teacher::folderRightsWarning(folder.path()), "") << "an empty folder";
    make("t1.txt", 0640);
    make("t2.txt", 0660);
    EXPECT_EQ(teacher::folderRightsWarning(folder.path()), "");
    // The third file is added to two that gave no warning, so the text must name it straight after
    // the colon and must leave t1.txt out of the list of open files.
    make("t2-details.csv", 0666);
    const std::string warning = teacher::folderRightsWarning(folder.path());
    EXPECT_NE(warning.find(": t2-details.csv — читать и изменять."), std::string::npos) << warning;
    EXPECT_EQ(warning.find("t1.txt — читать"), std::string::npos) << warning;
}

// What a reader gets through a link is the file it points at.
TEST_F(FolderRights, FollowALinkToTheFileItNames)
{
    TempFolder elsewhere;
    writeBytes(elsewhere / "questions.txt", "x");
    ASSERT_EQ(::chmod((elsewhere / "questions.txt").c_str(), 0644), 0);
    // The target has a name of its own, so the warning has to take the rights from the target but
    // the name from the link, t1.txt, which is the one the teacher knows.
    std::filesystem::create_symlink(elsewhere / "questions.txt", folder / "t1.txt");
    EXPECT_NE(teacher::folderRightsWarning(folder.path()).find(": t1.txt — читать."), std::string::npos);
}
#endif

} // namespace
