// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "log_bytes.h"
#include "text/cp1251.h"

#include <QString>

#include <string>

namespace teacher::tests {

// A record of t2.txt for `name` and " NN ", in Windows-1251 as the test
// writes it.
inline std::string record(const QString &name, int percentage)
{
    return biotest::tests::logRecord(
        kit::text::utf8ToCp1251(name.toStdString()), " " + std::to_string(percentage) + " ");
}

} // namespace teacher::tests
