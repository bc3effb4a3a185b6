// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace teacher {

// A line of the questions that the test would not read back as it was
// written, whatever the encoding.
struct LostLine
{
    std::size_t line = 0; // counted from 1
    std::string message; // Russian, naming the line and what goes wrong
};

// The bytes of a question file for its lines (UTF-8, each ending in CR LF in
// the file). Windows-1251 when the test's own reader gives every line back
// unchanged from them (what Notepad calls ANSI, and what older copies of the
// test read); otherwise UTF-8 with a byte order mark when that gives them
// back. Windows-1251 may fail although every character fits it: bytes that
// are also valid UTF-8 («Вё») are read as UTF-8, and a first line starting
// «п»ї» or «яю» reads as a byte order mark. When neither gives every line
// back, `lost` names the first line that does not survive and why.
struct QuestionFileBytes
{
    std::string bytes;
    std::optional<LostLine> lost;
};
QuestionFileBytes encodeQuestionLines(const std::vector<std::string> &lines);

// The first line (counted from 1) that the test's reader does not give back
// from `bytes` as `lines` holds it, or none when every line survives.
std::optional<std::size_t> firstChangedLine(const std::vector<std::string> &lines, std::string_view bytes);

// Whether a character may not stand in a line of the question file: a line
// end, which would split the line, and the control characters, which the
// test refuses or which show as nothing (a tab may stand). Unpaired
// surrogates are no characters and are refused too.
bool isRefusedCharacter(char32_t c);

} // namespace teacher
