// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "biotest/keeper_channel.h"
#include "biotest/keeper_protocol.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace biotest {

// The window's side of its keeper: the keeper started and greeted at once
// (start()), then one call per request of keeper_protocol.h, each waiting
// for its reply. A call that gets no proper reply (the keeper could not be
// started, ended, said nothing in time, or answered against the protocol)
// gives no value, and failure() says why in Russian; every later call then
// fails too.
class KeeperClient
{
public:
    // How long a reply is waited for: longer than the keeper waits for a
    // locked log and syncs its record.
    static constexpr std::chrono::seconds kReplyPatience{30};

    // Starts the keeper `program` and sends it the greeting, without waiting
    // for the reply: the keeper opens and reads the files while the window
    // is being made.
    static KeeperClient start(const std::filesystem::path &program,
        const std::vector<std::string> &arguments = {}, const std::filesystem::path &workingFolder = {});

    // The keeper beside this program (test-keeper), or in the installed
    // kit on Windows the keeper's service (keeper_service.h).
    static KeeperClient startBesideThisProgram();
#ifdef _WIN32
    // The keeper's service, started unless it runs, and greeted.
    static KeeperClient connectToTheService();
#endif

    std::optional<keeper::Ready> ready();
    // The name and the class are cut to what a message carries.
    std::optional<keeper::Question> signIn(std::string_view studentName, std::string_view className);
    std::optional<keeper::Judged> answer(std::uint8_t question, std::optional<std::uint8_t> choice);
    std::optional<keeper::Question> next();
    std::optional<keeper::Result> finish();

    const std::string &failure() const noexcept
    {
        return m_failure;
    }

    // Closes the connection and waits at most `patience` for the keeper to
    // end: its exit code, when it ended normally.
    std::optional<int> end(std::chrono::milliseconds patience);

private:
    template<class Reply>
    std::optional<Reply> exchange(const keeper::Request &request);
    void fail(std::string why);

    keeper::Connection m_connection;
    std::string m_program;
    std::string m_failure;
    bool m_greeted = false;
};

} // namespace biotest
