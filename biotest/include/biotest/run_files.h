// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "biotest/detail_journal.h"
#include "biotest/question_file.h"
#include "biotest/result_log.h"
#include "biotest/status.h"

#include <chrono>

namespace biotest {

// The files of a run, opened in the current folder at start-up before
// anything else: the question file, opened but not yet read, the result
// log, open for appending (made empty when missing) and kept open for the
// record, and the detail journal beside it. The keeper, installed
// set-group-id, opens them this way with its group and drops the group
// before it reads anything.
struct RunFiles
{
    // The log is not opened when even the question file cannot be: the
    // test is refused for that first.
    // Without `followLinks` a link under the question file's name is
    // refused (the log and the journal never follow one).
    static RunFiles open(
        std::chrono::milliseconds lockPatience = std::chrono::seconds(5), bool followLinks = true);

    QuestionFile questions;
    ResultLog log;
    // The log's refusal, said before the sign-in.
    Status logOpened = Status::success();
    // A journal that cannot be opened costs the test nothing: its append
    // says why, after the result.
    DetailJournal journal;
};

} // namespace biotest
