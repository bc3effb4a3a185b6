#include "biotest/test_folder.h"

#include "temp_folder.h"
#include "testing/param_name.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace biotest {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;
using tests::TempFolder;
using tests::writeBytes;

struct SettingCase
{
    const char *name;
    std::string text;
    std::string folder;
};

class FolderSetting : public ::testing::TestWithParam<SettingCase>
{
};

TEST_P(FolderSetting, ReadsTheFolderLine)
{
    EXPECT_EQ(folderSetting(GetParam().text), GetParam().folder);
}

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
        SettingCase{"cyrillic_path", "folder=/srv/Класс 7б\n", "/srv/Класс 7б"},
        SettingCase{"empty_value", "folder=\n", ""}, SettingCase{"longer_key", "folders=/srv/klass\n", ""},
        SettingCase{"no_equals_sign", "folder /srv/klass\n", ""}, SettingCase{"empty_file", "", ""}),
    kit::tests::ParamName());

// Each case starts in a folder of its own and goes back where it was.
class EnterTestFolder : public ::testing::Test
{
protected:
    EnterTestFolder()
        : m_before(std::filesystem::current_path())
    {
        std::filesystem::create_directory(defaultFolder());
        std::filesystem::create_directory(classroom());
        std::filesystem::current_path(m_start.path());
    }
    ~EnterTestFolder() override { std::filesystem::current_path(m_before); }

    std::filesystem::path settingFile() const { return m_folder / "test.conf"; }
    std::filesystem::path defaultFolder() const { return m_folder / "default"; }
    std::filesystem::path classroom() const { return m_folder / "класс 7б"; }
    std::filesystem::path start() const { return m_start.path(); }

    void setFolder(const std::string &folder) const { writeBytes(settingFile(), "folder=" + folder + "\n"); }

private:
    std::filesystem::path m_before;
    TempFolder m_folder;
    TempFolder m_start;
};

TEST_F(EnterTestFolder, UsesTheDefaultFolderWithoutASetting)
{
    ASSERT_TRUE(enterTestFolder(settingFile(), defaultFolder()));
    EXPECT_TRUE(std::filesystem::equivalent(std::filesystem::current_path(), defaultFolder()));

    writeBytes(settingFile(), "# folder=/srv/klass\n");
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
    for (const Refusal &refusal :
        {Refusal{missing, "такой папки нет"}, Refusal{(classroom() / "t1.txt").u8string(), "это не папка"},
            Refusal{"klass", "не полным путём"}}) {
        setFolder(refusal.folder);
        const Status entered = enterTestFolder(settingFile(), defaultFolder());
        ASSERT_FALSE(entered) << refusal.folder;
        EXPECT_THAT(entered.message(),
            AllOf(HasSubstr("«" + refusal.folder + "»"), HasSubstr(refusal.reason),
                HasSubstr("«" + settingFile().u8string() + "»")));
        EXPECT_TRUE(std::filesystem::equivalent(std::filesystem::current_path(), start()));
    }
}

} // namespace
} // namespace biotest
