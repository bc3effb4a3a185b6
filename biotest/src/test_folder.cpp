#include "biotest/test_folder.h"

#include "text/utf8.h"

#include <fstream>
#include <sstream>
#include <system_error>

namespace biotest {

namespace {

constexpr std::string_view kBlanks = " \t\r";

std::string_view trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

std::string_view unquoted(std::string_view value)
{
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        return value.substr(1, value.size() - 2);
    return value;
}

std::string quoted(const std::filesystem::path &path)
{
    return "«" + path.u8string() + "»";
}

std::string checkTheSetting(const std::filesystem::path &settingFile)
{
    return " Проверьте строку folder= в файле настройки " + quoted(settingFile) + ".";
}

std::string reasonOf(const std::filesystem::path &folder, const std::error_code &error)
{
    // Windows reports a file in the folder's place with a code of its own.
    std::error_code ignored;
    if (error == std::errc::not_a_directory
        || (std::filesystem::exists(folder, ignored) && !std::filesystem::is_directory(folder, ignored)))
        return "это не папка";
    if (error == std::errc::no_such_file_or_directory)
        return "такой папки нет (или не подключена сетевая папка)";
    if (error == std::errc::permission_denied)
        return "нет права доступа";
    return "системная ошибка " + std::to_string(error.value());
}

} // namespace

std::string folderSetting(std::string_view settingText)
{
    // A setting file saved by a Windows editor may start with a byte order mark.
    if (settingText.substr(0, kit::text::kUtf8ByteOrderMark.size()) == kit::text::kUtf8ByteOrderMark)
        settingText.remove_prefix(kit::text::kUtf8ByteOrderMark.size());

    std::string folder;
    while (!settingText.empty()) {
        const auto end = settingText.find('\n');
        const std::string_view line = trimmed(settingText.substr(0, end));
        settingText.remove_prefix(end == std::string_view::npos ? settingText.size() : end + 1);

        const auto equals = line.find('=');
        if (line.empty() || line.front() == '#' || equals == std::string_view::npos)
            continue;
        if (trimmed(line.substr(0, equals)) == "folder")
            folder = std::string(unquoted(trimmed(line.substr(equals + 1))));
    }
    return folder;
}

Status enterTestFolder(const std::filesystem::path &settingFile, const std::filesystem::path &defaultFolder)
{
    std::filesystem::path folder = defaultFolder;

    std::error_code error;
    if (std::filesystem::exists(settingFile, error)) {
        std::ifstream in(settingFile, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        if (!in || text.bad())
            return Status::failure("Файл настройки " + quoted(settingFile) + " не удаётся прочитать.");
        if (const std::string named = folderSetting(text.str()); !named.empty())
            folder = std::filesystem::u8path(named);
    }

    if (!folder.is_absolute())
        return Status::failure("Папка теста " + quoted(folder)
            + " указана не полным путём (он начинается с «/»)." + checkTheSetting(settingFile));

    std::filesystem::current_path(folder, error);
    if (error)
        return Status::failure("Папка теста " + quoted(folder) + " недоступна: " + reasonOf(folder, error)
            + "." + checkTheSetting(settingFile));
    return Status::success();
}

} // namespace biotest
