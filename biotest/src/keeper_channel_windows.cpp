// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The connection on Windows: two anonymous pipes, the keeper started with
// CreateProcessW, their ends as its standard input and output; only those
// two handles are inheritable when it starts. Or, in the installed kit, the
// service's named pipe, one handle both ways.

#include "biotest/keeper_channel.h"

#include "biotest/keeper_service.h"

#include "keeper_channel_parts.h"

#include <algorithm>

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <aclapi.h>
#include <sddl.h>

namespace biotest::keeper {

// Carries messages to a keeper that is either a child process with one anonymous pipe each way,
// set up by start, or a service behind a named pipe, opened by connectToService. Both fill a
// Child, and send and receive then work the same for either; closeAndWait tells them apart by the
// process handle, which is null for the service. Bytes received beyond one message wait in
// m_pending. The free functions at the end serve the keeper's side, on the standard handles, and
// find the running program's folder.
struct Connection::Child
{
    HANDLE toKeeper = nullptr;
    HANDLE fromKeeper = nullptr;
    HANDLE process = nullptr;

    // May be called again: the handles become null, so the destructor finds nothing to close after
    // closeAndWait, and isOpen turns false.
    void closePipes()
    {
        if (toKeeper)
            CloseHandle(toKeeper);
        // The service's pipe stands in both fields; a second close could hit another handle that
        // had since got the same value.
        if (fromKeeper && fromKeeper != toKeeper)
            CloseHandle(fromKeeper);
        toKeeper = fromKeeper = nullptr;
    }
    ~Child()
    {
        closePipes();
        if (process)
            CloseHandle(process);
    }
};

namespace {

// A command-line word as the C runtime splits it again: quoted, with the
// backslashes before a quote doubled.
std::wstring quoted(const std::wstring &word)
{
    std::wstring out = L"\"";
    // Backslashes are held back until the next character shows whether they stand before a quote.
    std::size_t backslashes = 0;
    for (const wchar_t c : word) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // n backslashes before a quote become 2n + 1: the pairs are read as n, and the odd one
        // makes the quote a plain character. So a"b is written as "a\"b".
        if (c == L'"')
            out.append(backslashes * 2 + 1, L'\\');
        else
            out.append(backslashes, L'\\');
        backslashes = 0;
        out += c;
    }
    out.append(backslashes * 2, L'\\');
    return out + L"\"";
}

// Whether the pipe's owner is the service's own account: a pipe of that
// name made by anyone else is not the keeper.
bool ownedByTheService(HANDLE pipe)
{
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR security = nullptr;
    if (GetSecurityInfo(
            pipe, SE_KERNEL_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr, nullptr, &security)
        != ERROR_SUCCESS)
        return false;
    PSID expected = nullptr;
    const bool same =
        ConvertStringSidToSidW(service::kServiceSid, &expected) && owner && EqualSid(owner, expected);
    // `owner` points into `security`, so the descriptor is freed only after the comparison, and
    // `owner` is not freed itself. LocalFree accepts the null that `expected` keeps when the
    // conversion fails.
    LocalFree(expected);
    LocalFree(security);
    return same;
}

// `why` goes on with the sentence right after the service's name, so it starts in lower case and
// has no full stop.
std::string serviceFailure(const std::string &why)
{
    return "Служба проверки ответов FrogKitKeeper " + why
        + ". Тест не может начаться; сообщите учителю или администратору компьютера.";
}

// Starts the service unless it runs (or is ending: then it is started
// again on a later try); a Russian reason when it cannot be.
std::string startTheService()
{
    SC_HANDLE manager = OpenSCManagerW(nullptr, nullptr, SC_MANAGER_CONNECT);
    if (!manager)
        return serviceFailure("недоступна (системная ошибка " + std::to_string(GetLastError()) + ")");
    SC_HANDLE keeper = OpenServiceW(manager, service::kServiceName, SERVICE_START | SERVICE_QUERY_STATUS);
    // Read before CloseServiceHandle, which may change the last error; it has a meaning only when
    // `keeper` is null.
    const DWORD opened = GetLastError();
    CloseServiceHandle(manager);
    if (!keeper)
        return serviceFailure(opened == ERROR_SERVICE_DOES_NOT_EXIST
                ? "не установлена; установите комплект заново"
                : "недоступна (системная ошибка " + std::to_string(opened) + ")");
    std::string failure;
    if (!StartServiceW(keeper, 0, nullptr)) {
        const DWORD error = GetLastError();
        // These two errors leave the text empty, which says only that there is no reason to give
        // up: connectToService goes on looking for the pipe.
        if (error != ERROR_SERVICE_ALREADY_RUNNING && error != ERROR_SERVICE_CANNOT_ACCEPT_CTRL)
            failure = serviceFailure("не запускается (системная ошибка " + std::to_string(error) + ")");
    }
    CloseServiceHandle(keeper);
    return failure;
}

} // namespace

// Returns either an open connection or one with m_startFailure set. The clock is looked at only
// after a failed try, so even a patience of 0 gets one.
Connection Connection::connectToService(std::chrono::milliseconds patience)
{
    Connection connection;
    const auto deadline = std::chrono::steady_clock::now() + patience;
    // While the pipe is missing the service is started, and again now and
    // then: one that was just ending on its own when asked starts anew.
    auto nextStart = std::chrono::steady_clock::now();
    HANDLE pipe = INVALID_HANDLE_VALUE;
    for (;;) {
        // Identification only: the service may read who the user is, and
        // cannot act as him.
        pipe = CreateFileW(service::kPipeName, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
            SECURITY_SQOS_PRESENT | SECURITY_IDENTIFICATION, nullptr);
        if (pipe != INVALID_HANDLE_VALUE)
            break;
        const DWORD error = GetLastError();
        if (std::chrono::steady_clock::now() >= deadline) {
            connection.m_startFailure = serviceFailure("не ответила вовремя");
            return connection;
        }
        // Each instance of the pipe is taken. Another client may still get the one that comes
        // free, so the wait is followed by a new try and not by a sure success.
        if (error == ERROR_PIPE_BUSY) {
            WaitNamedPipeW(service::kPipeName, 100);
        } else if (error == ERROR_FILE_NOT_FOUND) {
            if (std::chrono::steady_clock::now() >= nextStart) {
                // The pipe is looked for about every 20 ms but the service is asked to start at
                // most every 500 ms, so up to some 25 looks pass between two requests.
                nextStart = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
                if (std::string failure = startTheService(); !failure.empty()) {
                    connection.m_startFailure = failure;
                    return connection;
                }
            }
            Sleep(20);
        } else {
            connection.m_startFailure =
                serviceFailure("недоступна (системная ошибка " + std::to_string(error) + ")");
            return connection;
        }
    }
    // Checked before the handle goes into a Child, so that not even the greeting is sent to a pipe
    // with another owner.
    if (!ownedByTheService(pipe)) {
        CloseHandle(pipe);
        connection.m_startFailure = serviceFailure("подменена: на её месте отвечает чужая программа");
        return connection;
    }
    connection.m_child = std::make_unique<Child>();
    // One handle serves both ways, and `process` stays null, by which closeAndWait knows the
    // service.
    connection.m_child->toKeeper = pipe;
    connection.m_child->fromKeeper = pipe;
    return connection;
}

Connection::Connection() = default;
// These need the complete Child, which the unique_ptr deletes, and so stand after its definition.
Connection::~Connection() = default;
Connection::Connection(Connection &&) noexcept = default;
Connection &Connection::operator=(Connection &&) noexcept = default;

Connection Connection::start(const std::filesystem::path &program, const std::vector<std::string> &arguments,
    const std::filesystem::path &workingFolder)
{
    Connection connection;
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE keeperIn = nullptr;
    HANDLE toKeeper = nullptr;
    HANDLE fromKeeper = nullptr;
    HANDLE keeperOut = nullptr;
    if (!CreatePipe(&keeperIn, &toKeeper, &inheritable, 0)) {
        connection.m_startFailure =
            detail::startFailureText(program.u8string(), static_cast<int>(GetLastError()), false, false);
        return connection;
    }
    if (!CreatePipe(&fromKeeper, &keeperOut, &inheritable, 0)) {
        const DWORD error = GetLastError();
        CloseHandle(keeperIn);
        CloseHandle(toKeeper);
        connection.m_startFailure =
            detail::startFailureText(program.u8string(), static_cast<int>(error), false, false);
        return connection;
    }
    // CreatePipe made both ends of each pipe inheritable. The window's ends are taken out before
    // the start: a keeper holding its own copy of toKeeper would not see its input end when the
    // window closes it.
    SetHandleInformation(toKeeper, HANDLE_FLAG_INHERIT, 0);
    SetHandleInformation(fromKeeper, HANDLE_FLAG_INHERIT, 0);

    // CreateProcessW may write into the command line, so it gets a buffer of its own. The
    // program's path comes first, as the keeper's argv[0].
    std::wstring commandLine = quoted(program.wstring());
    for (const std::string &argument : arguments)
        commandLine += L" " + quoted(std::filesystem::u8path(argument).wstring());

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = keeperIn;
    startup.hStdOutput = keeperOut;
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION started{};
    const std::wstring folder = workingFolder.wstring();
    const BOOL ok = CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE,
        CREATE_NO_WINDOW, nullptr, folder.empty() ? nullptr : folder.c_str(), &startup, &started);
    // The error is kept before the closes below can change it. The keeper has its own copies of
    // the two ends by now; with the window's left open, the end of the keeper would not show as a
    // broken pipe.
    const DWORD error = GetLastError();
    CloseHandle(keeperIn);
    CloseHandle(keeperOut);
    if (!ok) {
        CloseHandle(toKeeper);
        CloseHandle(fromKeeper);
        connection.m_startFailure = detail::startFailureText(program.u8string(), static_cast<int>(error),
            error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND, error == ERROR_ACCESS_DENIED);
        return connection;
    }
    // Closing this handle does not stop the thread; the process handle is kept for closeAndWait.
    CloseHandle(started.hThread);
    connection.m_child = std::make_unique<Child>();
    connection.m_child->toKeeper = toKeeper;
    connection.m_child->fromKeeper = fromKeeper;
    connection.m_child->process = started.hProcess;
    return connection;
}

bool Connection::isOpen() const noexcept
{
    return m_child && m_child->toKeeper;
}

// Has no time limit: WriteFile waits while the pipe is full. After false a part of the message may
// already be in the pipe.
bool Connection::send(std::string_view message)
{
    if (!isOpen())
        return false;
    while (!message.empty()) {
        DWORD written = 0;
        // WriteFile counts in a DWORD, which may be narrower than size_t. Of 150000 bytes, 65536,
        // 65536 and 18928 are asked for in turn.
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(message.size(), 64 * 1024));
        if (!WriteFile(m_child->toKeeper, message.data(), chunk, &written, nullptr) || written == 0)
            return false;
        message.remove_prefix(written);
    }
    return true;
}

// A message already whole in m_pending comes out without a look at the pipe. Each failure gives
// nullopt, and only lateness sets m_timedOut.
std::optional<std::string> Connection::receive(std::chrono::milliseconds patience)
{
    m_timedOut = false;
    if (!isOpen())
        return std::nullopt;
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
        std::string message;
        switch (detail::takeMessage(m_pending, message)) {
        case detail::Taken::Message:
            return message;
        case detail::Taken::Bad:
            return std::nullopt;
        case detail::Taken::NeedMore:
            break;
        }
        // An anonymous pipe cannot be read with a time limit: it is looked
        // at until it holds something, ends or the time is up.
        DWORD available = 0;
        // Bytes the keeper wrote before it ended can still be read; the call fails once they are
        // used up.
        if (!PeekNamedPipe(m_child->fromKeeper, nullptr, 0, nullptr, &available, nullptr))
            return std::nullopt;
        if (available == 0) {
            // The time counts only while the pipe is empty: bytes that are already there are read
            // even after the deadline.
            if (std::chrono::steady_clock::now() >= deadline) {
                m_timedOut = true;
                return std::nullopt;
            }
            Sleep(1);
            continue;
        }
        char buffer[16 * 1024];
        DWORD got = 0;
        // Asks for no more than is there, so that ReadFile does not wait past the deadline. With
        // 40000 bytes available it takes at most 16384 and the loop comes back for the rest.
        if (!ReadFile(m_child->fromKeeper, buffer, std::min<DWORD>(available, sizeof buffer), &got, nullptr)
            || got == 0)
            return std::nullopt;
        m_pending.append(buffer, got);
    }
}

// The pipes are closed before the wait, so that a keeper reading its input sees the end of it.
// When the patience runs out the process handle stays, and a later call can still get the exit
// code.
std::optional<int> Connection::closeAndWait(std::chrono::milliseconds patience)
{
    if (m_child && !m_child->process)
        m_child->closePipes(); // the service: no process of the window's to wait for
    if (!m_child || !m_child->process)
        return std::nullopt;
    m_child->closePipes();
    if (WaitForSingleObject(m_child->process, static_cast<DWORD>(patience.count())) != WAIT_OBJECT_0)
        return std::nullopt;
    DWORD code = 0;
    if (!GetExitCodeProcess(m_child->process, &code))
        return std::nullopt;
    return static_cast<int>(code);
}

// False when the input ends early; the front of `into` may then already be overwritten.
bool readStandardInput(char *into, std::size_t bytes)
{
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    while (bytes > 0) {
        DWORD got = 0;
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes, 64 * 1024));
        if (!ReadFile(input, into, chunk, &got, nullptr) || got == 0)
            return false;
        into += got;
        bytes -= got;
    }
    return true;
}

// Returns true only when each byte is written; on false some may already have gone out.
bool writeStandardOutput(std::string_view bytes)
{
    const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    while (!bytes.empty()) {
        DWORD written = 0;
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 64 * 1024));
        if (!WriteFile(output, bytes.data(), chunk, &written, nullptr) || written == 0)
            return false;
        bytes.remove_prefix(written);
    }
    return true;
}

std::filesystem::path thisProgramFolder()
{
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (length == 0)
            return {};
        // A name that fits gives a length below the buffer's size, as the closing null is not
        // counted. A length equal to the size means it was cut, so the buffer doubles, from 260 to
        // 520 to 1040, and the name is asked for again.
        if (length < name.size()) {
            name.resize(length);
            return std::filesystem::path(name).parent_path();
        }
        name.resize(name.size() * 2);
    }
}

} // namespace biotest::keeper
