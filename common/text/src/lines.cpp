// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "text/lines.h"

namespace kit::text {

LineSplitter::Step LineSplitter::take(char byte)
{
    // Saved before it is overwritten, because a CR affects only the byte right after it: CR LF LF
    // gives LineEnd, Skipped, LineEnd, which is two lines.
    const bool afterCr = m_afterCr;
    m_afterCr = byte == '\r';
    if (byte == '\n' && afterCr)
        return Step::Skipped;
    if (byte == '\r' || byte == '\n') {
        m_lineOpen = false;
        return Step::LineEnd;
    }
    m_lineOpen = true;
    return Step::Content;
}

std::vector<std::string> splitLines(std::string_view bytes)
{
    std::vector<std::string> lines;
    LineSplitter splitter;
    std::string line;
    for (const char byte : bytes) {
        switch (splitter.take(byte)) {
        case LineSplitter::Step::Content:
            line += byte;
            break;
        case LineSplitter::Step::LineEnd:
            lines.push_back(std::move(line));
            // A moved-from string has no specified content, so it is emptied before the next line
            // starts.
            line.clear();
            break;
        case LineSplitter::Step::Skipped:
            break;
        }
    }
    // "a\nb" adds "b" here; "a\n" leaves no line open and adds nothing.
    if (splitter.lineOpen())
        lines.push_back(std::move(line));
    return lines;
}

} // namespace kit::text
