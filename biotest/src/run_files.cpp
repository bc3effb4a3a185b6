// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "biotest/run_files.h"

namespace biotest {

// Opens the question file first and the log only once that succeeds; a failed log open keeps the
// journal closed, and the journal's own failure is discarded.
RunFiles RunFiles::open(std::chrono::milliseconds lockPatience, bool followLinks)
{
    RunFiles files{QuestionFile("t1.txt"), ResultLog("t2.txt", lockPatience), Status::success(),
        DetailJournal(kDetailJournalName, lockPatience)};
    if (files.questions.openAhead(followLinks))
        files.logOpened = files.log.open();
    if (files.logOpened)
        (void)files.journal.open();
    return files;
}

} // namespace biotest
