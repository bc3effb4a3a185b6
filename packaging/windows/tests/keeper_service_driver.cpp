// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

// keeper-service-driver: talks to the installed keeper's service as windows
// would, and as a pupil might with the pipe alone, for service_under_wine.py.
// Each check prints what went wrong and exits 1, or exits 0.
//
//   keeper-service-driver two-at-once   two runs interleaved answer by answer, both recorded
//   keeper-service-driver limit         the windows beyond the limit refused, a place freed taken
//   keeper-service-driver off-protocol  a message out of order ends the session at once
//   keeper-service-driver silent        a window that never greets is cut off

#include "biotest/keeper_channel.h"
#include "biotest/keeper_client.h"
#include "biotest/keeper_protocol.h"
#include "biotest/keeper_service.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace biotest;
using namespace std::chrono_literals;

bool fail(const std::string &what)
{
    std::fprintf(stderr, "%s\n", what.c_str());
    return false;
}

bool signIn(KeeperClient &client, const char *name)
{
    const std::optional<keeper::Ready> ready = client.ready();
    if (!ready || ready->files != keeper::FilesState::Ready)
        return fail(std::string("no Ready for ") + name + ": " + client.failure());
    if (!client.signIn(name, "7А"))
        return fail(std::string("no first question for ") + name + ": " + client.failure());
    return true;
}

bool twoAtOnce()
{
    KeeperClient first = KeeperClient::connectToTheService();
    KeeperClient second = KeeperClient::connectToTheService();
    if (!signIn(first, "Первый Пётр") || !signIn(second, "Вторая Анна"))
        return false;
    for (std::uint8_t question = 1; question <= 27; ++question) {
        for (KeeperClient *client : {&first, &second}) {
            if (!client->answer(question, std::uint8_t(0)))
                return fail("answer " + std::to_string(question) + ": " + client->failure());
            if (question < 27 && !client->next())
                return fail("question " + std::to_string(question + 1) + ": " + client->failure());
        }
    }
    for (KeeperClient *client : {&first, &second}) {
        const std::optional<keeper::Result> result = client->finish();
        if (!result || !result->logged)
            return fail("no record: " + (result ? result->logMessage : client->failure()));
    }
    return true;
}

// A connection greeted and answered Ready.
bool greeted(keeper::Connection &connection)
{
    return connection.isOpen() && connection.send(keeper::encode(keeper::Request(keeper::Hello{})))
        && connection.receive(30s).has_value();
}

bool limit()
{
    std::vector<keeper::Connection> held;
    for (unsigned i = 0; i < keeper::service::kMaxSessions; ++i) {
        held.push_back(keeper::Connection::connectToService(30s));
        if (!greeted(held.back()))
            return fail("window " + std::to_string(i + 1) + " not served: " + held.back().startFailure());
    }
    keeper::Connection oneTooMany = keeper::Connection::connectToService(30s);
    if (greeted(oneTooMany))
        return fail("a window beyond the limit was served");
    held.front().closeAndWait(0ms);
    // The place freed is taken by the next window (the service may need a
    // moment to see the first one gone: a refused try is tried again).
    for (int attempt = 0; attempt < 100; ++attempt) {
        keeper::Connection next = keeper::Connection::connectToService(30s);
        if (greeted(next))
            return true;
    }
    return fail("the place freed was never given to another window");
}

bool offProtocol()
{
    keeper::Connection connection = keeper::Connection::connectToService(30s);
    if (!greeted(connection))
        return fail("not served: " + connection.startFailure());
    // A second greeting is out of order: the session ends, answering nothing.
    if (!connection.send(keeper::encode(keeper::Request(keeper::Hello{}))))
        return fail("the second greeting not sent");
    if (connection.receive(60s))
        return fail("a reply to a second greeting");
    if (connection.timedOut())
        return fail("the session stayed open after a message out of order");
    return true;
}

bool silent()
{
    keeper::Connection connection = keeper::Connection::connectToService(30s);
    if (!connection.isOpen())
        return fail("not connected: " + connection.startFailure());
    const auto started = std::chrono::steady_clock::now();
    if (connection.receive(120s))
        return fail("a reply to nothing");
    if (connection.timedOut())
        return fail("a silent window was not cut off within 120 s");
    const auto waited =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started);
    std::printf("cut off after %lld s\n", static_cast<long long>(waited.count()));
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    const std::string check = argc == 2 ? argv[1] : "";
    bool passed = false;
    if (check == "two-at-once")
        passed = twoAtOnce();
    else if (check == "limit")
        passed = limit();
    else if (check == "off-protocol")
        passed = offProtocol();
    else if (check == "silent")
        passed = silent();
    else {
        fail("usage: keeper-service-driver two-at-once|limit|off-protocol|silent");
        return 2;
    }
    return passed ? 0 : 1;
}
