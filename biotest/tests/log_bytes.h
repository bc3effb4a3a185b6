// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

namespace biotest::tests {

// "Процент верных ответов" in Windows-1251, written out byte by byte so that
// the tests do not depend on the converter they check.
inline const std::string kPercentageCaption1251 =
    "\xCF\xF0\xEE\xF6\xE5\xED\xF2 \xE2\xE5\xF0\xED\xFB\xF5 \xEE\xF2\xE2\xE5\xF2\xEE\xE2";

// One record of the result log as it must appear in the file.
inline std::string logRecord(const std::string &firstLine1251, const std::string &percentageText)
{
    return firstLine1251 + "\r\n" + kPercentageCaption1251 + "\r\n" + percentageText + "\r\n";
}

} // namespace biotest::tests
