// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// How the window and its keeper reach each other: the window starts the
// keeper as its child, with one end of a fresh connection (a socket pair on
// POSIX, two pipes on Windows) as the keeper's standard input and output and
// nothing else of the window's; the window keeps the other end. The
// installed kit on Windows connects instead to the keeper's service over its
// named pipe.
namespace biotest::keeper {

// The window's end of the connection to its keeper.
class Connection
{
public:
    // Starts `program` with `arguments` in `workingFolder` (the window's
    // own when empty). A program that cannot be started gives a connection
    // that is not open, with the reason in startFailure().
    static Connection start(const std::filesystem::path &program,
        const std::vector<std::string> &arguments = {}, const std::filesystem::path &workingFolder = {});

#ifdef _WIN32
    // The installed kit's keeper, the Windows service (keeper_service.h):
    // started when it is not running, its pipe connected to within
    // `patience`, and the pipe's owner checked to be the service's account.
    static Connection connectToService(std::chrono::milliseconds patience);
#endif

    Connection();
    ~Connection();
    Connection(Connection &&) noexcept;
    Connection &operator=(Connection &&) noexcept;

    bool isOpen() const noexcept;
    // Why the keeper could not be started, in Russian.
    const std::string &startFailure() const noexcept
    {
        return m_startFailure;
    }

    // Sends a whole message; false when the keeper is gone.
    bool send(std::string_view message);

    // The next whole message of the keeper, waited for at most `patience`:
    // no value when the keeper ended or closed the connection, sent a header
    // the protocol does not know, or said nothing in time (timedOut() then).
    std::optional<std::string> receive(std::chrono::milliseconds patience);
    bool timedOut() const noexcept
    {
        return m_timedOut;
    }

    // Closes the connection and waits at most `patience` for the keeper to
    // end: its exit code, or no value when it has not ended or not normally.
    std::optional<int> closeAndWait(std::chrono::milliseconds patience);

private:
    struct Child;
    std::unique_ptr<Child> m_child;
    std::string m_pending;
    std::string m_startFailure;
    bool m_timedOut = false;
};

// The keeper's end: its standard input and output. Reads exactly `bytes`
// bytes; false at the end of the input or on an error.
bool readStandardInput(char *into, std::size_t bytes);
bool writeStandardOutput(std::string_view bytes);

// The next whole message on the standard input (a header the protocol
// knows, then its body), or no value.
std::optional<std::string> readMessageFromStandardInput();

// The folder of the running program's own file.
std::filesystem::path thisProgramFolder();

// The program file `name` (".exe" added on Windows) beside the running one.
std::filesystem::path programBesideThisOne(std::string_view name);

} // namespace biotest::keeper
