// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "biotest/question_file.h"

namespace biotest {

struct QuestionFile::Testing
{
    // Whether the file is open for reading: after a good open() and until
    // close().
    static bool isOpen(const QuestionFile &file) noexcept { return file.m_open; }
};

} // namespace biotest
