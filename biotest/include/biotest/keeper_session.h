// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "biotest/keeper_protocol.h"
#include "biotest/run_files.h"
#include "biotest/test_run.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace biotest {

// The keeper's side of one run: it holds the run's files and the TestRun,
// and answers the window's requests one by one, in the order of
// keeper_protocol.h. The window never sees a right option: it gets the
// question's prompt and options, and for each answer whether it was right.
//
// A message out of that order (an answer twice, a question skipped, a 28th
// answer, a second sign-in), one the protocol does not know, or one whose
// fields break its rules stops the session for good: it writes nothing and
// answers nothing more. The record is appended only at the end of a whole
// run, when Finish comes after the 27th answer; the detail journal's line
// (the answers given, the question file's fingerprint, who and where) is
// appended beside it while the log is still locked, so that the two files
// keep their lines in the same order.
class KeeperSession
{
public:
    // `account` and `computer` are the journal's: the pupil's account, told
    // by the keeper before it takes an account of its own.
    explicit KeeperSession(
        RunFiles files, std::string account = accountName(), std::string computer = computerName());

    // The reply to one whole message (header and body), or no value when
    // the session has stopped.
    std::optional<std::string> receive(std::string_view message);

    bool stopped() const noexcept { return m_stage == Stage::Stopped; }
    // The result has been given, or the files were refused: nothing more is
    // to come.
    bool ended() const noexcept { return m_stage == Stage::Ended; }

private:
    enum class Stage { AwaitHello, AwaitSignIn, AwaitAnswer, AwaitNext, AwaitFinish, Ended, Stopped };

    std::optional<keeper::Reply> handle(const keeper::Request &request);
    std::optional<keeper::Reply> hello(const keeper::Hello &hello);
    keeper::Reply signIn(const keeper::SignIn &signIn);
    std::optional<keeper::Reply> answer(const keeper::Answer &answer);
    keeper::Reply next();
    keeper::Reply finish();
    keeper::Question questionOnScreen() const;

    RunFiles m_files;
    std::string m_account;
    std::string m_computer;
    TestRun m_run;
    std::array<AnswerGiven, kDetailJournalQuestions> m_answers{};
    Stage m_stage = Stage::AwaitHello;
    std::uint8_t m_questionOnScreen = 0; // counted from 1
};

} // namespace biotest
