// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "biotest/keeper_session.h"

#include <chrono>
#include <type_traits>

namespace biotest {

using namespace keeper;

// Runs one pupil's test as a sequence of stages: the greeting, the sign-in, answers alternating
// with requests for the next question, and the finish. receive() decodes a message, handle()
// passes it on only if it suits the current stage, and the reply goes back encoded. Judging and
// scoring happen here in m_run, while the other side only sends choices. A message that is
// malformed or out of turn stops the session for good.
KeeperSession::KeeperSession(RunFiles files, std::string account, std::string computer)
    : m_files(std::move(files))
    , m_account(std::move(account))
    , m_computer(std::move(computer))
{
}

std::optional<std::string> KeeperSession::receive(std::string_view message)
{
    if (m_stage == Stage::Stopped)
        return std::nullopt;
    // Stays empty both when the message does not decode and when handle() turns it down, so the
    // two end alike.
    std::optional<Reply> reply;
    if (const std::optional<Request> request = decodeRequest(message))
        reply = handle(*request);
    if (!reply) {
        m_stage = Stage::Stopped;
        m_files.questions.close();
        return std::nullopt;
    }
    return encode(*reply);
}

std::optional<Reply> KeeperSession::handle(const Request &request)
{
    return std::visit(
        [this](const auto &message) -> std::optional<Reply> {
            using Message = std::decay_t<decltype(message)>;
            if constexpr (std::is_same_v<Message, Hello>) {
                if (m_stage == Stage::AwaitHello)
                    return hello(message);
            } else if constexpr (std::is_same_v<Message, SignIn>) {
                if (m_stage == Stage::AwaitSignIn)
                    return signIn(message);
            } else if constexpr (std::is_same_v<Message, Answer>) {
                if (m_stage == Stage::AwaitAnswer)
                    return answer(message);
            } else if constexpr (std::is_same_v<Message, Next>) {
                if (m_stage == Stage::AwaitNext)
                    return next();
            } else if (m_stage == Stage::AwaitFinish) {
                // Finish is the one type left, so only the stage is tested. A new request type
                // needs its own branch above, or it would be handled as Finish.
                return finish();
            }
            return std::nullopt;
        },
        request);
}

std::optional<Reply> KeeperSession::hello(const Hello &hello)
{
    if (hello.version != kProtocolVersion)
        return std::nullopt;
    Ready ready;
    // A file that cannot carry a whole test is refused before the sign-in,
    // and so is a log the record could not be appended to.
    if (const Status opened = m_files.questions.open(); !opened) {
        ready.files = FilesState::QuestionsRefused;
        ready.refusal = fittingAText(opened.message());
    } else if (!m_files.logOpened) {
        ready.files = FilesState::LogRefused;
        ready.refusal = fittingAText(m_files.logOpened.message());
    } else {
        ready.cutLinesNotice = fittingAText(m_files.questions.cutLinesNotice());
    }
    // A refusal is still sent as a reply, with its reason, and the stage becomes Ended; a wrong
    // version gets no reply at all.
    if (ready.files != FilesState::Ready) {
        m_files.questions.close();
        m_stage = Stage::Ended;
    } else {
        m_stage = Stage::AwaitSignIn;
    }
    return ready;
}

Reply KeeperSession::signIn(const SignIn &signIn)
{
    // Only the first record is read here; next() reads the others one by one as they are asked
    // for.
    m_run.begin(signIn.studentName, signIn.className, m_files.questions.readRecord());
    m_questionOnScreen = 1;
    m_stage = Stage::AwaitAnswer;
    return questionOnScreen();
}

std::optional<Reply> KeeperSession::answer(const Answer &answer)
{
    // decodeRequest() checked only the range. An answer to question 4 while 5 is on screen is
    // refused, and so ends the session.
    if (answer.question != m_questionOnScreen)
        return std::nullopt;
    const bool right = m_run.judge(answer.choice) == Verdict::Right;
    // The number equals m_questionOnScreen, which starts at 1, so the index starts at 0.
    m_answers[answer.question - 1] = AnswerGiven{answer.choice, right};
    // After the last question only Finish is accepted, so next() cannot count past the end.
    m_stage = m_questionOnScreen == TestRun::kQuestionCount ? Stage::AwaitFinish : Stage::AwaitNext;
    return Judged{answer.question, right};
}

Reply KeeperSession::next()
{
    (void)m_run.advance(m_files.questions.readRecord());
    ++m_questionOnScreen;
    m_stage = Stage::AwaitAnswer;
    return questionOnScreen();
}

Reply KeeperSession::finish()
{
    m_files.questions.close();
    Result result;
    result.correctCount = m_run.correctCount();
    const TestResult finished = m_run.finish();
    result.percentage = finished.percentage;
    result.grade = finished.grade;
    DetailRecord details;
    details.computer = m_computer;
    details.account = m_account;
    details.studentAndClass = m_run.studentName() + m_run.className();
    details.percentage = finished.percentage;
    details.fingerprint = m_files.questions.fingerprint();
    details.answers = m_answers;
    // Remains a success if append() never calls the lambda, so the journal then reports no failure
    // of its own.
    Status journaled = Status::success();
    const Status logged =
        m_files.log.append(m_run.studentName(), m_run.className(), finished.percentage, [&] {
            // The time is taken when the log calls back, not when finish() begins. The lambda
            // returns nothing to the log: a journal failure reaches the window only through
            // journalMessage.
            details.finishedAt = localTimestamp(std::chrono::system_clock::now());
            journaled = m_files.journal.append(details);
        });
    result.logged = bool(logged);
    result.logMessage = fittingAText(logged.message());
    result.journalMessage = fittingAText(journaled.message());
    // Set even when the log failed, so a second Finish cannot record the run twice.
    m_stage = Stage::Ended;
    return result;
}

// Copies the prompt and the options and nothing else from the record; whether a choice was right
// is told only afterwards, in Judged.
Question KeeperSession::questionOnScreen() const
{
    const QuestionRecord &record = m_run.current();
    Question question;
    question.number = m_questionOnScreen;
    question.last = m_questionOnScreen == TestRun::kQuestionCount;
    question.prompt = record.prompt;
    question.options = record.options;
    return question;
}

} // namespace biotest
