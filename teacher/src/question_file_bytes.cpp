// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "teacher/question_file_bytes.h"

#include "biotest/leading_lines.h"
#include "biotest/question_file.h"

#include "text/cp1251.h"
#include "text/utf8.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace teacher {

namespace {

// Turns question lines into the bytes of a question file and proves the result by reading those
// bytes back through biotest::readLeadingLines, the lines compared one by one. encodeQuestionLines
// tries CP1251 first and falls back to UTF-8 with a byte order mark; only when the fallback
// changes a line too does it fill `lost` with that line's number and a message saying why.
// firstChangedLine does the comparing and also serves to check bytes already written to disk.
// isRefusedCharacter stands apart from this path: it tells an input field which characters to
// leave out.
constexpr std::size_t kQuoted = 40;

std::vector<std::string> readBack(std::string_view bytes, std::size_t count)
{
    std::size_t at = 0;
    const biotest::ByteReader fromMemory = [&](char *buffer, std::size_t size) -> std::optional<std::size_t> {
        // `at` never passes bytes.size(), so the subtraction cannot wrap. With 10 bytes and a
        // buffer of 4, the calls return 4, 4, 2 and then 0.
        const std::size_t n = std::min(size, bytes.size() - at);
        std::memcpy(buffer, bytes.data() + at, n);
        at += n;
        return n;
    };
    return biotest::readLeadingLines(fromMemory, count).lines;
}

std::string joinedLines(const std::vector<std::string> &lines)
{
    std::string text;
    for (const std::string &line : lines)
        text += line + "\r\n";
    return text;
}

std::string codeOf(char32_t c)
{
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
    return code;
}

// Why `text` does not come back: the first character the file cannot hold,
// its length, or what the test would read instead.
std::string whyLost(const std::string &text, const std::string &readAs)
{
    if (!kit::text::isValidUtf8(text))
        return "в ней есть испорченные знаки (не UTF-8).";
    // decodeUtf8 moves `at` on, so the loop has no step of its own. Its result is dereferenced
    // unchecked, which holds only because invalid UTF-8 has returned above.
    for (std::size_t at = 0; at < text.size();) {
        const char32_t c = *kit::text::decodeUtf8(text, at);
        if (c == U'\r' || c == U'\n')
            return "в ней есть знак конца строки: тест прочтёт её как несколько строк.";
        // The range is tested before the cast to char, which would cut a larger code point down:
        // U+0401 would pass for the control 0x01.
        if (c < 0x20 && biotest::isForeignControl(static_cast<char>(c)))
            return "в ней есть служебный знак " + codeOf(c) + ", с которым тест не читает файл.";
    }
    const std::size_t length = kit::text::codePointCount(text);
    if (length > biotest::QuestionFile::kMaxLineCharacters)
        return "она длиннее " + std::to_string(biotest::QuestionFile::kMaxLineCharacters) + " знаков (в ней "
            + std::to_string(length) + "), а тест читает только первые "
            + std::to_string(biotest::QuestionFile::kMaxLineCharacters) + ".";
    const std::string start = kit::text::utf8Prefix(readAs, kQuoted);
    return "тест прочтёт её иначе: «" + start + (start.size() < readAs.size() ? "…" : "") + "».";
}

LostLine lostLine(const std::vector<std::string> &lines, std::size_t line, const std::string &readAs)
{
    constexpr std::size_t kLines = biotest::QuestionFile::kLinesPerRecord;
    const std::size_t index = line - 1;
    std::string place = "Строка " + std::to_string(line);
    if (index < lines.size() / kLines * kLines)
        place += " (вопрос " + std::to_string(index / kLines + 1) + ")";
    return {line, place + " не сохранится как есть: " + whyLost(lines[index], readAs)};
}

} // namespace

std::optional<std::size_t> firstChangedLine(const std::vector<std::string> &lines, std::string_view bytes)
{
    // One line more than written is asked for, so that a line split in two
    // shows as a change.
    const std::vector<std::string> read = readBack(bytes, lines.size() + 1);
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (i >= read.size() || read[i] != lines[i])
            return i + 1;
    if (read.size() > lines.size())
        return lines.size() + 1;
    return std::nullopt;
}

QuestionFileBytes encodeQuestionLines(const std::vector<std::string> &lines)
{
    const std::string utf8 = joinedLines(lines);
    const std::string cp1251 = kit::text::utf8ToCp1251(utf8);
    // Both checks are needed: the round trip catches characters the code page cannot hold, the
    // read-back catches lines that the reader would split, cut or decode otherwise.
    if (kit::text::cp1251ToUtf8(cp1251) == utf8 && !firstChangedLine(lines, cp1251))
        return {cp1251, std::nullopt};
    QuestionFileBytes encoded{std::string(kit::text::kUtf8ByteOrderMark) + utf8, std::nullopt};
    if (const auto changed = firstChangedLine(lines, encoded.bytes)) {
        const std::vector<std::string> read = readBack(encoded.bytes, *changed);
        const std::string readAs = read.size() >= *changed ? read[*changed - 1] : std::string();
        // The changed line may be one past the end, when an extra line was read. It has no entry
        // in `lines`, so the last line is named instead.
        if (*changed <= lines.size())
            encoded.lost = lostLine(lines, *changed, readAs);
        else
            encoded.lost = lostLine(lines, lines.size(), readAs);
    }
    return encoded;
}

bool isRefusedCharacter(char32_t c)
{
    if (c == U'\t')
        return false;
    // Surrogates are refused as single halves; a caller has to join a valid pair into one code
    // point first.
    return c < 0x20 || c == 0x7F || (c >= 0x80 && c <= 0x9F) || (c >= 0xD800 && c <= 0xDFFF);
}

} // namespace teacher
