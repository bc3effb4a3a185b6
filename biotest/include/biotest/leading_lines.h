// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "biotest/question_file.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace biotest {

// The most characters of a line that are used. A question or an option
// shows in a box a few lines high, and a line many times that long is a sign
// of a file without line ends: such a line is cut to this many characters,
// and the rest of it is passed over without being kept.
inline constexpr std::size_t kMaxLineCharacters = QuestionFile::kMaxLineCharacters;

// Where the reading stopped.
enum class LinesEnd {
    CountReached, // all the lines asked for were read
    FileEnded, // the file ended first
    NotText, // the next line holds a NUL or another control character
    ReadFailed,
};

struct LeadingLines
{
    std::vector<std::string> lines; // UTF-8, without their line ends
    // The same lines' bytes as the file holds them, before their conversion
    // to UTF-8 (a cut line's kept bytes; a UTF-16 file's lines as UTF-8).
    std::vector<std::string> rawLines;
    LinesEnd end = LinesEnd::FileEnded;
    // The indexes in `lines` of the lines that had more than
    // kMaxLineCharacters characters and were cut to that many, in file order.
    std::vector<std::size_t> cutLines;
};

// Whether a byte is a control character that no text file holds; tab, the
// line ends, vertical tab, form feed and the end-of-file mark of old editors
// pass.
bool isForeignControl(char c);

// Reads up to `size` bytes into `buffer`: the number read, 0 at the end, no
// value when reading fails.
using ByteReader = std::function<std::optional<std::size_t>(char *buffer, std::size_t size)>;

// Reads the first `count` lines of a text file and nothing more than the
// piece of the file they end in, so memory stays bounded however large the
// file is: of a longer line only its first kMaxLineCharacters characters are
// kept, the rest is read through to the line end and dropped. CR LF, a lone
// CR and a lone LF end a line; a last line without a line end is still a
// line.
//
// Encoding: a byte order mark of UTF-16 (little or big endian) makes the
// file UTF-16; otherwise each line on its own is read as UTF-8 when it is
// valid UTF-8 and as Windows-1251 when it is not, so that a line in the one
// pasted into a file in the other reads right too. A UTF-8 byte order mark
// is dropped.
LeadingLines readLeadingLines(const ByteReader &read, std::size_t count);

} // namespace biotest
