// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "text/lines.h"

namespace kit::text {

// A CR ends its line at once and is remembered for one byte, so a, CR, LF gives Content, LineEnd,
// Skipped, even across pieces.
LineSplitter::Step LineSplitter::take(char byte)
{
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

} // namespace kit::text
