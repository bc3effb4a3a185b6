// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "question_line_validator.h"

#include "teacher/question_file_bytes.h"

#include <algorithm>

namespace teacher {

// Rewrites the text in place and then accepts it, so that a field alters what is typed and never
// rejects it. The walk goes by UTF-16 units but hands isRefusedCharacter a whole code point for a
// surrogate pair, and the cursor moves back by each unit dropped before it.
QValidator::State QuestionLineValidator::validate(QString &input, int &pos) const
{
    QString kept;
    kept.reserve(input.size());
    int keptPos = pos;
    for (qsizetype i = 0; i < input.size(); ++i) {
        const QChar unit = input.at(i);
        const bool pair = unit.isHighSurrogate() && i + 1 < input.size() && input.at(i + 1).isLowSurrogate();
        const char32_t c = pair ? QChar::surrogateToUcs4(unit, input.at(i + 1)) : unit.unicode();
        const qsizetype width = pair ? 2 : 1;
        if (c == U'\r' || c == U'\n') {
            // A line end of any kind, CR LF among them, becomes one blank.
            if (c == U'\r' && i + 1 < input.size() && input.at(i + 1) == QLatin1Char('\n')) {
                ++i;
                // In "a", CR, LF, "b" with the cursor at 3, the LF at index 2 lies before the
                // cursor, which becomes 2: just after the blank.
                if (i < pos)
                    --keptPos;
            }
            kept += QLatin1Char(' ');
        } else if (isRefusedCharacter(c)) {
            if (i < pos)
                keptPos -= static_cast<int>(width);
        } else {
            kept += input.mid(i, width);
        }
        i += width - 1;
    }
    input = kept;
    pos = std::clamp(keptPos, 0, static_cast<int>(kept.size()));
    return Acceptable;
}

} // namespace teacher
