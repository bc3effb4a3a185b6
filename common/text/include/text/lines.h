// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace kit::text {

// Tells the bytes of a text, one after the other, apart into line content
// and line ends. CR LF ends a line, and so does a lone CR or a lone LF; the
// terminator is not part of the line. The text may come in pieces of any size.
class LineSplitter
{
public:
    enum class Step {
        Content, // the byte belongs to the current line
        LineEnd, // the byte ends the current line
        Skipped, // the LF of a CR LF, whose CR ended the line already
    };

    Step take(char byte);

    // Whether content was taken since the last line end: at the end of the
    // text, that is a last line without a terminator, which is still a line.
    bool lineOpen() const { return m_lineOpen; }

private:
    bool m_afterCr = false;
    bool m_lineOpen = false;
};

} // namespace kit::text
