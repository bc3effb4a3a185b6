// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "biotest/test_folder.h"

#include "temp_folder.h"
#include "testing/param_name.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace biotest {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;
using tests::TempFolder;
using tests::writeBytes;

// Follows the folder setting from raw text to the process's current directory. The table-driven
// cases give a text, or a file made under a setting file's name, to the parser or the file reader
// and compare the folder or the whole refusal message. The last fixture goes one step further and
// lets enterTestFolder() act on a setting file, then checks where the process stands. The current
// directory is shared by the whole process, so that fixture saves it first and puts it back at the
// end.
struct SettingCase
{
    // Goes into the test's name, where GoogleTest takes only ASCII letters, digits and
    // underscores, without repeats in a suite.
    const char *name;
    std::string text;
    // Empty both for a blank value and for a text with no folder line: folderSetting() returns a
    // plain string and does not tell them apart.
    std::string folder;
};

class FolderSetting : public ::testing::TestWithParam<SettingCase>
{
};

TEST_P(FolderSetting, ReadsTheFolderLine)
{
    EXPECT_EQ(folderSetting(GetParam().text), GetParam().folder);
}

// Blanks go around the key and the value but stay inside it: "  folder =\t/mnt/klass 7b \r\n"
// gives "/mnt/klass 7b". A lone CR ends a line too, so "folder=/srv/a\rfolder=/srv/b\r\n" holds
// two settings and the last wins. The byte order mark is a literal of its own because a hex escape
// takes every hex digit after it: joined up, \xBF would swallow the "f" of "folder".
INSTANTIATE_TEST_SUITE_P(SettingFiles, FolderSetting,
    ::testing::Values(SettingCase{"plain", "folder=/srv/klass\n", "/srv/klass"},
        SettingCase{"no_final_line_end", "folder=/srv/klass", "/srv/klass"},
        SettingCase{"blanks_and_crlf_around", "  folder =\t/mnt/klass 7b \r\n", "/mnt/klass 7b"},
        SettingCase{"quoted", "folder=\"/mnt/klass 7b\"\n", "/mnt/klass 7b"},
        SettingCase{"byte_order_mark",
            "\xEF\xBB\xBF"
            "folder=/srv/klass\r\n",
            "/srv/klass"},
        SettingCase{"comments_and_other_keys",
            "# folder=/old\nlanguage=ru\n\nfolder=/srv/klass\n# folder=/older\n", "/srv/klass"},
        SettingCase{"last_line_wins", "folder=/srv/a\nfolder=/srv/b\n", "/srv/b"},
        SettingCase{"old_mac_line_ends", "# folder=/srv/old\rfolder=/srv/klass\r", "/srv/klass"},
        SettingCase{"lone_cr_between_lines", "folder=/srv/a\rfolder=/srv/b\r\n", "/srv/b"},
        SettingCase{"cyrillic_path", "folder=/srv/Класс 7б\n", "/srv/Класс 7б"},
        SettingCase{"empty_value", "folder=\n", ""}, SettingCase{"longer_key", "folders=/srv/klass\n", ""},
        SettingCase{"no_equals_sign", "folder /srv/klass\n", ""}, SettingCase{"empty_file", "", ""}),
    kit::tests::ParamName());

// --- the setting file as the launcher reads it ---

struct ReadCase
{
    const char *name;
    std::string text;
    std::string folder; // UTF-8; empty: the default folder serves
};

class ReadFolderSetting : public ::testing::TestWithParam<ReadCase>
{
protected:
    // GoogleTest builds a new fixture for each case, so no setting file is left over from the case
    // before.
    TempFolder folder;
};

TEST_P(ReadFolderSetting, TakesTheFolderLineOrNoneSilently)
{
    const std::filesystem::path file = folder / "test.conf";
    writeBytes(file, GetParam().text);
    const FolderSettingRead read = readFolderSetting(file);
    ASSERT_TRUE(read.status) << read.status.message();
    // Compared as UTF-8 whatever the file was saved in, so the Windows-1251 bytes CA EB E0 F1 F1
    // must come out as "Класс".
    EXPECT_EQ(read.folder.u8string(), GetParam().folder);
}

// An empty expected folder still comes with a good status: an empty file, bare line ends and
// comments alone are all accepted. In OldMacLineEnds the CR must end the comment, or the whole
// text would be one comment and the folder empty.
INSTANTIATE_TEST_SUITE_P(Usable, ReadFolderSetting,
    ::testing::Values(ReadCase{"Plain", "folder=/srv/klass\n", "/srv/klass"},
        ReadCase{
            "CrLfBomAndQuotes", "\xEF\xBB\xBF# класс\r\n folder = \"/srv/klass 7b\"\r\n", "/srv/klass 7b"},
        ReadCase{"Utf8Cyrillic", "folder=/srv/Класс 7б\n", "/srv/Класс 7б"},
        ReadCase{"SavedInWindows1251", "folder=/srv/\xCA\xEB\xE0\xF1\xF1 7\xE1\r\n", "/srv/Класс 7б"},
        ReadCase{"OtherKeysAndBlankLines", "language=ru\n\n   \nfolder=/srv/a\n", "/srv/a"},
        ReadCase{"EmptyFile", "", ""}, ReadCase{"LineEndsAlone", "\r\n\n", ""},
        ReadCase{"CommentsAlone", "# folder=/srv/old\n", ""},
        ReadCase{"OldMacLineEnds", "# folder=/srv/old\r folder = /srv/klass\r\r", "/srv/klass"}),
    kit::tests::ParamName());

// A missing file gives the same result as an empty one, a good status with no folder, so the
// caller needs no check of its own that the file exists.
TEST(ReadFolderSettingFile, MissingFileLeavesTheDefaultSilently)
{
    TempFolder folder;
    const FolderSettingRead read = readFolderSetting(folder / "test.conf");
    EXPECT_TRUE(read.status);
    EXPECT_TRUE(read.folder.empty());
}

// `make` is a plain function pointer, so the lambdas given for it cannot capture; what they need
// comes in through `file`.
struct RefusedSettingCase
{
    const char *name;
    // Puts something under the setting file's name.
    void (*make)(const std::filesystem::path &file);
    // Compared to the last character, so it begins with the comma or blank that follows the
    // closing quote mark.
    std::string said; // the message after the file's name
};

class RefusedSetting : public ::testing::TestWithParam<RefusedSettingCase>
{
protected:
    TempFolder folder;
};

TEST_P(RefusedSetting, IsRefusedNamingTheFileAndTheLine)
{
    const std::filesystem::path file = folder / "test.conf";
    GetParam().make(file);
    // A pipe without a writer or an endless device could hold the reader up for good. The limit
    // shows that such a file is turned down by its kind, without waiting for its content.
    const auto start = std::chrono::steady_clock::now();
    const FolderSettingRead read = readFolderSetting(file);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    ASSERT_FALSE(read.status);
    EXPECT_EQ(read.status.message(), "Файл настройки «" + file.u8string() + "»" + GetParam().said);
}

std::vector<RefusedSettingCase> refusedSettings()
{
    std::vector<RefusedSettingCase> cases{
        {"Binary",
            [](const std::filesystem::path &file) { writeBytes(file, std::string("PK\x03\x04\0\0", 6)); },
            ", строка 1: в ней есть служебные знаки, которых в тексте не бывает: это не текстовый файл. "
            "Запишите "
            "в него одну строку вида folder=/путь/к/папке."},
        {"FolderLeftBlank",
            [](const std::filesystem::path &file) { writeBytes(file, "# папка класса\nfolder=   \n"); },
            ", строка 2: после «folder=» не указана папка. Впишите полный путь к папке теста или удалите "
            "строку, чтобы тест работал в папке по умолчанию."},
        {"FolderLeftBlankAfterAnOldMacLineEnd",
            [](const std::filesystem::path &file) { writeBytes(file, "# папка класса\rfolder=   \r"); },
            ", строка 2: после «folder=» не указана папка. Впишите полный путь к папке теста или удалите "
            "строку, чтобы тест работал в папке по умолчанию."},
        {"QuotesAroundNothing", [](const std::filesystem::path &file) { writeBytes(file, "folder=\"\"\n"); },
            ", строка 1: после «folder=» не указана папка. Впишите полный путь к папке теста или удалите "
            "строку, чтобы тест работал в папке по умолчанию."},
        {"BlanksAlone", [](const std::filesystem::path &file) { writeBytes(file, "\n    \n\t\n"); },
            ", строка 2: в файле одни пробелы, строки folder= в нём нет. Запишите в него строку вида "
            "folder=/путь/к/папке или удалите файл, чтобы тест работал в папке по умолчанию."},
        {"LineWithoutEquals",
            [](const std::filesystem::path &file) { writeBytes(file, "папка /srv/klass\n"); },
            ", строка 1: строка «папка /srv/klass» непонятна. Папку теста задаёт строка вида "
            "folder=/путь/к/папке; пояснения пишут после знака #."},
        {"Folder", [](const std::filesystem::path &file) { std::filesystem::create_directory(file); },
            " — это папка, а не файл."},
        {"TooLarge",
            [](const std::filesystem::path &file) { writeBytes(file, std::string(70 * 1024, '#') + "\n"); },
            " больше 64 КБ: это не файл настройки. В нём должна быть одна строка вида folder=/путь/к/папке."},
    };
#ifndef _WIN32
    // These cases need POSIX file kinds, which is why the list is built in a function and not
    // written out in the macro.
    cases.push_back({"Fifo", [](const std::filesystem::path &file) { ::mkfifo(file.c_str(), 0600); },
        " — не обычный файл, а канал или устройство (или ссылка на них)."});
    // The link shows that the kind is judged by what the name leads to, not by the link itself.
    cases.push_back({"LinkToDevZero",
        [](const std::filesystem::path &file) { std::filesystem::create_symlink("/dev/zero", file); },
        " — не обычный файл, а канал или устройство (или ссылка на них)."});
    // The target is the link's own bare name, resolved in the link's folder, so it points to
    // itself.
    cases.push_back({"LinkLoop",
        [](const std::filesystem::path &file) { std::filesystem::create_symlink(file.filename(), file); },
        " не удаётся открыть: его путь ведёт по кругу символических ссылок."});
#endif
    return cases;
}

INSTANTIATE_TEST_SUITE_P(
    Unusable, RefusedSetting, ::testing::ValuesIn(refusedSettings()), kit::tests::ParamName());

// Each case starts in a folder of its own and goes back where it was.
class EnterTestFolder : public ::testing::Test
{
protected:
    // m_before is declared first and so is set before the folders are made and the process moves.
    EnterTestFolder()
        : m_before(std::filesystem::current_path())
    {
        std::filesystem::create_directory(defaultFolder());
        std::filesystem::create_directory(classroom());
        std::filesystem::current_path(m_start.path());
    }
    // Runs before the members are destroyed, so the process has left m_start when TempFolder
    // removes it; Windows does not delete a folder that is some process's current one.
    ~EnterTestFolder() override { std::filesystem::current_path(m_before); }

    // Only a path: the file does not exist until a test writes it.
    std::filesystem::path settingFile() const { return m_folder / "test.conf"; }
    std::filesystem::path defaultFolder() const { return m_folder / "default"; }
    std::filesystem::path classroom() const { return m_folder / "класс 7б"; }
    std::filesystem::path start() const { return m_start.path(); }

    // Replaces the whole file, so a test may call it again and only the newest folder line counts.
    void setFolder(const std::string &folder) const { writeBytes(settingFile(), "folder=" + folder + "\n"); }

private:
    std::filesystem::path m_before;
    TempFolder m_folder;
    // Apart from m_folder, so that staying put cannot be mistaken for entering the default folder
    // or the classroom.
    TempFolder m_start;
};

TEST_F(EnterTestFolder, UsesTheDefaultFolderWithoutASetting)
{
    ASSERT_TRUE(enterTestFolder(settingFile(), defaultFolder()));
    // Asks whether both paths are the same folder, not the same text: the system may report the
    // current directory with symbolic links resolved.
    EXPECT_TRUE(std::filesystem::equivalent(std::filesystem::current_path(), defaultFolder()));

    writeBytes(settingFile(), "# folder=/srv/klass\n");
    // The first call left the process in the default folder; without going back, the second check
    // would pass even if the call did nothing.
    std::filesystem::current_path(start());
    ASSERT_TRUE(enterTestFolder(settingFile(), defaultFolder()));
    EXPECT_TRUE(std::filesystem::equivalent(std::filesystem::current_path(), defaultFolder()));
}

TEST_F(EnterTestFolder, EntersTheFolderOfTheSetting)
{
    setFolder(classroom().u8string());
    ASSERT_TRUE(enterTestFolder(settingFile(), defaultFolder()));
    EXPECT_TRUE(std::filesystem::equivalent(std::filesystem::current_path(), classroom()));
}

TEST_F(EnterTestFolder, RefusesAFolderItCannotEnterAndStaysWhereItWas)
{
    struct Refusal
    {
        std::string folder;
        const char *reason;
    };
    const std::string missing = (classroom() / std::filesystem::u8path("нет такой")).u8string();
    writeBytes(classroom() / "t1.txt", "");
    // One folder that does not exist, one path that is a file, and one that is relative.
    std::vector<Refusal> refusals{{missing, "такой папки нет"},
        {(classroom() / "t1.txt").u8string(), "это не папка"}, {"klass", "не полным путём"}};
#ifndef _WIN32
    const std::filesystem::path loop = classroom() / std::filesystem::u8path("петля");
    std::filesystem::create_symlink(loop.filename(), loop);
    refusals.push_back({loop.u8string(), "по кругу символических ссылок"});
#endif
    for (const Refusal &refusal : refusals) {
        setFolder(refusal.folder);
        const Status entered = enterTestFolder(settingFile(), defaultFolder());
        ASSERT_FALSE(entered) << refusal.folder;
        // The message must name both the folder and the setting file it came from, so that the
        // reader knows which line to mend; the rest of the wording is left free.
        EXPECT_THAT(entered.message(),
            AllOf(HasSubstr("«" + refusal.folder + "»"), HasSubstr(refusal.reason),
                HasSubstr("«" + settingFile().u8string() + "»")));
        // Checked for each refusal, which also means the next one starts from the same place
        // without a reset.
        EXPECT_TRUE(std::filesystem::equivalent(std::filesystem::current_path(), start()));
    }
}

} // namespace
} // namespace biotest
