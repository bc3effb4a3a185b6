// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "biotest/keeper_client.h"

#ifdef _WIN32
#include "biotest/keeper_service.h"
#endif

namespace biotest {

using namespace keeper;

namespace {

// Leads the window's side of a test as requests and replies over a Connection. Starting sends
// Hello at once; ready must then be called before any other request, as it takes the reply to
// Hello off the stream. signIn, answer, next and finish go through exchange, which sends one
// request and accepts one type of reply. The first failure is kept in m_failure and closes the
// connection, after which requests return nullopt.
constexpr std::string_view kKeeperName = "test-keeper";

} // namespace

// Does not wait for the reply to Hello, which ready reads later. A failure comes back as a client
// with m_failure set.
KeeperClient KeeperClient::start(const std::filesystem::path &program,
    const std::vector<std::string> &arguments, const std::filesystem::path &workingFolder)
{
    KeeperClient client;
    client.m_program = program.u8string();
    client.m_connection = Connection::start(program, arguments, workingFolder);
    if (!client.m_connection.isOpen())
        client.m_failure = client.m_connection.startFailure();
    else if (!client.m_connection.send(encode(Request(Hello{}))))
        client.fail("она закрылась, едва начав работу");
    return client;
}

#ifdef _WIN32
KeeperClient KeeperClient::connectToTheService()
{
    KeeperClient client;
    client.m_program = "FrogKitKeeper";
    client.m_connection = Connection::connectToService(kReplyPatience);
    if (!client.m_connection.isOpen())
        client.m_failure = client.m_connection.startFailure();
    else if (!client.m_connection.send(encode(Request(Hello{}))))
        client.fail("закрылась, едва начав работу");
    return client;
}
#endif

KeeperClient KeeperClient::startBesideThisProgram()
{
#ifdef _WIN32
    // The installed kit's test has its keeper in the service, and never
    // another: its files are not the pupil's to open.
    if (service::thisProgramUsesTheService())
        return connectToTheService();
#endif
    return start(programBesideThisOne(kKeeperName));
}

void KeeperClient::fail(std::string why)
{
    // The first reason stays, as later ones may only follow from it. `why` continues a sentence
    // about the feminine «Программа», hence the endings of the texts passed in.
    if (m_failure.empty())
        m_failure = "Программа проверки ответов «" + m_program + "» " + why
            + ". Тест прерван, результат не записан. Запустите тест заново; если это повторится, сообщите "
              "учителю.";
    (void)m_connection.closeAndWait(std::chrono::milliseconds(0));
}

template<class Reply>
std::optional<Reply> KeeperClient::exchange(const Request &request)
{
    if (!m_failure.empty())
        return std::nullopt;
    if (!m_connection.send(encode(request))) {
        fail("закрылась посреди теста");
        return std::nullopt;
    }
    const std::optional<std::string> message = m_connection.receive(kReplyPatience);
    if (!message) {
        // A late reply cannot be waited for after this: it would be taken for the reply to the
        // next request, so fail closes the connection.
        fail(m_connection.timedOut() ? "не ответила вовремя" : "закрылась посреди теста");
        return std::nullopt;
    }
    // The template parameter hides the protocol's Reply, so the variant is named with its
    // namespace; the parameter is the one alternative accepted.
    const std::optional<keeper::Reply> reply = decodeReply(*message);
    if (!reply || !std::holds_alternative<Reply>(*reply)) {
        fail("ответила не по правилам");
        return std::nullopt;
    }
    return std::get<Reply>(*reply);
}

std::optional<Ready> KeeperClient::ready()
{
    if (!m_failure.empty() || m_greeted)
        return std::nullopt;
    // Set before the wait, so that a second call does not wait for a greeting that was asked for
    // once.
    m_greeted = true;
    const std::optional<std::string> message = m_connection.receive(kReplyPatience);
    if (!message) {
        fail(m_connection.timedOut() ? "не ответила вовремя" : "закрылась, едва начав работу");
        return std::nullopt;
    }
    const std::optional<keeper::Reply> reply = decodeReply(*message);
    if (!reply || !std::holds_alternative<Ready>(*reply)) {
        fail("ответила не по правилам");
        return std::nullopt;
    }
    const Ready &ready = std::get<Ready>(*reply);
    if (ready.version != kProtocolVersion) {
        fail("другой версии, чем программа теста: установите комплект заново");
        return std::nullopt;
    }
    return ready;
}

std::optional<Question> KeeperClient::signIn(std::string_view studentName, std::string_view className)
{
    return exchange<Question>(SignIn{fittingAText(studentName), fittingAText(className)});
}

std::optional<Judged> KeeperClient::answer(std::uint8_t question, std::optional<std::uint8_t> choice)
{
    return exchange<Judged>(Answer{question, choice});
}

std::optional<Question> KeeperClient::next()
{
    return exchange<Question>(Next{});
}

std::optional<Result> KeeperClient::finish()
{
    return exchange<Result>(Finish{});
}

// Does not look at m_failure: fail closes with a patience of 0, and a keeper still ending then can
// be waited for here.
std::optional<int> KeeperClient::end(std::chrono::milliseconds patience)
{
    return m_connection.closeAndWait(patience);
}

} // namespace biotest
