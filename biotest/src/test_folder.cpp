// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "biotest/test_folder.h"

#include "biotest/read_only_file.h"

#include "text/cp1251.h"
#include "text/utf8.h"

#include <system_error>

namespace biotest {

namespace {

// Turns a small text file with a folder= line into the process's current folder. Control runs from
// enterTestFolder to readFolderSetting, which loads the bytes under a size limit, and on to
// checkedSetting, which refuses the first bad line. An empty folder in the result means that the
// caller's default applies. folderSetting is a lenient second parser over the same line helpers:
// it skips lines it cannot use and returns the value's bytes unconverted. The helpers pass views
// into the caller's text, which must outlive them.
constexpr std::string_view kBlanks = " \t\r";

std::string_view trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(kBlanks);
    // Empty or all-blank text has to leave here, since substr throws when given npos as its start.
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

std::string_view unquoted(std::string_view value)
{
    // The size test keeps a lone quote from matching as both ends. One pair is removed, so ""
    // becomes an empty value.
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

// Looks at the disk again after the failed folder change, with calls that report errors instead of
// throwing. A code matched by no case is shown as its bare number.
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
    if (error == std::errc::too_many_symbolic_link_levels)
        return "путь ведёт по кругу символических ссылок (ссылка указывает сама на себя или на ссылку, "
               "которая ведёт назад)";
    if (error == std::errc::filename_too_long)
        return "слишком длинный путь";
    return "системная ошибка " + std::to_string(error.value());
}

// A setting file is a few lines; anything larger is not one.
constexpr std::size_t kMaxSettingBytes = 64 * 1024;

std::string settingFileName(const std::filesystem::path &file)
{
    return "Файл настройки " + quoted(file);
}

Status lineRefusal(const std::filesystem::path &file, std::size_t line, const std::string &what)
{
    return Status::failure(settingFileName(file) + ", строка " + std::to_string(line) + ": " + what);
}

bool hasControlCharacters(std::string_view line)
{
    for (const char c : line) {
        // Where char is signed, bytes of Cyrillic text are negative and would pass for control
        // characters without this cast.
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && c != '\t' && c != '\r') || byte == 0x7F)
            return true;
    }
    return false;
}

// Takes the first line off `text`, without its end: CR LF, a lone LF and a
// lone CR (a file saved with the old Mac line ends) each end a line.
std::string_view takeLine(std::string_view &text)
{
    const auto end = text.find_first_of("\r\n");
    const std::string_view line = text.substr(0, end);
    std::size_t taken = end == std::string_view::npos ? text.size() : end + 1;
    // CR LF counts as one end, or each such line would add an empty one and spoil the line
    // numbers. In "a\r\nb" the CR is at 1, taken goes from 2 to 3, and "b" remains.
    if (end != std::string_view::npos && text[end] == '\r' && taken < text.size() && text[taken] == '\n')
        ++taken;
    // Non-empty text always loses at least one character here, which is what ends the callers'
    // loops.
    text.remove_prefix(taken);
    return line;
}

// The line as UTF-8, shortened for a message.
std::string shown(std::string_view line)
{
    const std::string text = kit::text::isValidUtf8(line) ? std::string(line) : kit::text::cp1251ToUtf8(line);
    const std::string start = kit::text::utf8Prefix(text, 40);
    return "«" + start + (start.size() < text.size() ? "…" : "") + "»";
}

// The last folder= line wins, but an earlier one with an empty value still refuses the whole file.
// Without any such line the folder stays empty and the read succeeds.
FolderSettingRead checkedSetting(std::string_view text, const std::filesystem::path &file)
{
    FolderSettingRead read;
    // Left in place, the mark would become part of the first key, and a folder= line there would
    // be passed over as an unknown setting.
    if (text.substr(0, kit::text::kUtf8ByteOrderMark.size()) == kit::text::kUtf8ByteOrderMark)
        text.remove_prefix(kit::text::kUtf8ByteOrderMark.size());

    bool onlyBlanks = true; // no comment and no setting so far
    // Zero can mean "none" because lines are numbered from 1.
    std::size_t blankLine = 0; // the first line of blanks alone
    std::size_t number = 0;
    while (!text.empty()) {
        ++number;
        const std::string_view raw = takeLine(text);

        // Runs before comments and other settings are skipped, so a control character in those
        // lines refuses the file too.
        if (hasControlCharacters(raw))
            return {lineRefusal(file, number,
                        "в ней есть служебные знаки, которых в тексте не бывает: это не текстовый файл. "
                        "Запишите в "
                        "него одну строку вида folder=/путь/к/папке."),
                {}};
        const std::string_view line = trimmed(raw);
        if (line.empty()) {
            // Only a line that really holds blanks is remembered: "\n\n" leaves this at 0 and
            // selects the default, while "\n  \n" sets it to 2 and is refused below.
            if (blankLine == 0 && !raw.empty())
                blankLine = number;
            continue;
        }
        onlyBlanks = false;
        if (line.front() == '#')
            continue;
        // Splits at the first sign, so a path may contain more of them: folder=/a=b gives /a=b.
        const auto equals = line.find('=');
        if (equals == std::string_view::npos)
            return {
                lineRefusal(file, number,
                    "строка " + shown(line)
                        + " непонятна. Папку теста задаёт строка вида folder=/путь/к/папке; пояснения пишут "
                          "после знака #."),
                {}};
        // Other names are ignored without a message, and the comparison is case-sensitive, so
        // Folder=/a leaves the default in force.
        if (trimmed(line.substr(0, equals)) != "folder")
            continue;
        // The outer trim also drops blanks inside the quotes, so folder=" " counts as empty and is
        // refused. folderSetting keeps such blanks.
        const std::string_view value = trimmed(unquoted(trimmed(line.substr(equals + 1))));
        if (value.empty())
            return {
                lineRefusal(file, number,
                    "после «folder=» не указана папка. Впишите полный путь к папке теста или удалите строку, "
                    "чтобы тест работал в папке по умолчанию."),
                {}};
        // A file saved by a Windows editor in its ANSI code page.
        read.folder = std::filesystem::u8path(
            kit::text::isValidUtf8(value) ? std::string(value) : kit::text::cp1251ToUtf8(value));
    }
    // Line ends alone make an empty file, which leaves the default; a file
    // of blanks is what is left of one that went wrong.
    if (onlyBlanks && blankLine != 0)
        return {lineRefusal(file, blankLine,
                    "в файле одни пробелы, строки folder= в нём нет. Запишите в него строку вида "
                    "folder=/путь/к/папке "
                    "или удалите файл, чтобы тест работал в папке по умолчанию."),
            {}};
    return read;
}

} // namespace

std::string folderSetting(std::string_view settingText)
{
    // A setting file saved by a Windows editor may start with a byte order mark.
    if (settingText.substr(0, kit::text::kUtf8ByteOrderMark.size()) == kit::text::kUtf8ByteOrderMark)
        settingText.remove_prefix(kit::text::kUtf8ByteOrderMark.size());

    std::string folder;
    while (!settingText.empty()) {
        const std::string_view line = trimmed(takeLine(settingText));

        const auto equals = line.find('=');
        if (line.empty() || line.front() == '#' || equals == std::string_view::npos)
            continue;
        // A later match replaces an earlier one even when its value is empty, so the result can
        // return to "no folder".
        if (trimmed(line.substr(0, equals)) == "folder")
            folder = std::string(unquoted(trimmed(line.substr(equals + 1))));
    }
    return folder;
}

FolderSettingRead readFolderSetting(const std::filesystem::path &settingFile)
{
    ReadOnlyFile file;
    if (const auto problem = file.open(settingFile)) {
        switch (*problem) {
        // A missing file is no error: the result is the same as for a file without a folder= line.
        case ReadOpenProblem::NotFound:
            return {};
        case ReadOpenProblem::IsFolder:
            return {Status::failure(settingFileName(settingFile) + " — это папка, а не файл."), {}};
        case ReadOpenProblem::NotRegularFile:
            return {Status::failure(settingFileName(settingFile)
                        + " — не обычный файл, а канал или устройство (или ссылка на них)."),
                {}};
        case ReadOpenProblem::LinkLoop:
            return {Status::failure(settingFileName(settingFile)
                        + " не удаётся открыть: его путь ведёт по кругу символических ссылок."),
                {}};
        case ReadOpenProblem::IsLink: // the setting file's links are followed
        case ReadOpenProblem::Unreadable:
            break;
        }
        return {Status::failure(settingFileName(settingFile) + " не удаётся прочитать."), {}};
    }

    std::string text;
    char buffer[4096];
    for (;;) {
        // No value means the read failed, and zero means the end of the file; a failure partway
        // discards what was already read.
        const std::optional<std::size_t> got = file.read(buffer, sizeof buffer);
        if (!got)
            return {Status::failure(settingFileName(settingFile) + " не удаётся прочитать."), {}};
        if (*got == 0)
            break;
        text.append(buffer, *got);
        // Checked after every piece, so an oversized file is never loaded whole: exactly 65536
        // bytes pass, and text stops growing at 69632 at most.
        if (text.size() > kMaxSettingBytes)
            return {
                Status::failure(settingFileName(settingFile) + " больше "
                    + std::to_string(kMaxSettingBytes / 1024)
                    + " КБ: это не файл настройки. В нём должна быть одна строка вида folder=/путь/к/папке."),
                {}};
    }
    return checkedSetting(text, settingFile);
}

// Changes the folder of the whole process, which a program started by exec inherits. Every failure
// leaves the current folder as it was.
Status enterTestFolder(const std::filesystem::path &settingFile, const std::filesystem::path &defaultFolder)
{
    const FolderSettingRead setting = readFolderSetting(settingFile);
    // A refused setting ends here and does not fall back to the default, so a mistake in the file
    // cannot silently send the test to another folder.
    if (!setting.status)
        return setting.status;
    const std::filesystem::path folder = setting.folder.empty() ? defaultFolder : setting.folder;

    // A relative path would depend on where the launcher was started. The default passes through
    // this test too, and ~/test fails it because nothing expands the tilde.
    if (!folder.is_absolute())
        return Status::failure("Папка теста " + quoted(folder)
            + " указана не полным путём (он начинается с «/»)." + checkTheSetting(settingFile));

    std::error_code error;
    std::filesystem::current_path(folder, error);
    if (error)
        return Status::failure("Папка теста " + quoted(folder) + " недоступна: " + reasonOf(folder, error)
            + "." + checkTheSetting(settingFile));
    return Status::success();
}

} // namespace biotest
