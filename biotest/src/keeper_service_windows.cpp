// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The keeper as a Windows service: a named pipe that only interactive users
// may open (and no other computer), one thread and one session of the
// protocol per connection, at most kMaxSessions at once; a window that says
// nothing for too long is cut off. The journal's account is the pipe
// client's, read from its token, never the service's own.

#include "biotest/keeper_service.h"

#include "biotest/keeper_channel.h"
#include "biotest/keeper_program.h"
#include "biotest/keeper_session.h"

#include "keeper_pipe_windows.h"

#include <atomic>
#include <chrono>
#include <cwctype>
#include <vector>

#include <sddl.h>

namespace biotest::keeper::service {

namespace {

using namespace std::chrono_literals;
using detail::OverlappedPipe;
using detail::PipeOutcome;

// The window sends its greeting as soon as it has connected.
constexpr auto kGreetingPatience = 10s;
// Between two requests the pupil reads a question or a verdict.
constexpr auto kSilencePatience = 20min;
constexpr auto kReplyPatience = 30s;
// After the last reply, how long the window is given to read it and close.
constexpr auto kClosingPatience = 30s;
// Started on demand, the service ends once nobody has used it for this long.
constexpr auto kIdleLifetime = 15min;
constexpr DWORD kPipeBufferBytes = 64 * 1024;
// What a user signed in at the computer may do with the pipe: read and
// write, but not make instances of it (FILE_CREATE_PIPE_INSTANCE), which
// would let him serve the other windows himself.
constexpr DWORD kClientRights = (FILE_GENERIC_READ | FILE_GENERIC_WRITE) & ~FILE_CREATE_PIPE_INSTANCE;

struct Service
{
    SERVICE_STATUS_HANDLE status = nullptr;
    HANDLE stop = nullptr;
    std::atomic<unsigned> sessions{0};
    std::atomic<long long> lastUse{0};
};

Service g_service;

long long nowInSeconds()
{
    return std::chrono::duration_cast<std::chrono::seconds>(
        std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void report(DWORD state, DWORD exitCode = NO_ERROR)
{
    SERVICE_STATUS status{};
    status.dwServiceType = SERVICE_WIN32_OWN_PROCESS;
    status.dwCurrentState = state;
    status.dwControlsAccepted = state == SERVICE_RUNNING ? SERVICE_ACCEPT_STOP | SERVICE_ACCEPT_SHUTDOWN : 0;
    status.dwWin32ExitCode = exitCode;
    status.dwWaitHint = state == SERVICE_RUNNING || state == SERVICE_STOPPED ? 0 : 10000;
    SetServiceStatus(g_service.status, &status);
}

DWORD WINAPI control(DWORD code, DWORD, void *, void *)
{
    if (code == SERVICE_CONTROL_STOP || code == SERVICE_CONTROL_SHUTDOWN) {
        report(SERVICE_STOP_PENDING);
        SetEvent(g_service.stop);
    }
    return NO_ERROR;
}

std::string utf8Of(const std::wstring &text)
{
    if (text.empty())
        return {};
    const int size = WideCharToMultiByte(
        CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(std::max(size, 0)), '\0');
    WideCharToMultiByte(
        CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(), size, nullptr, nullptr);
    return utf8;
}

// The account of the window's user: his token, taken while impersonating
// him (only to read it) and named as GetUserNameW names it; its SID when it
// has no name. Empty when the client cannot be told.
std::string clientAccount(HANDLE pipe)
{
    if (!ImpersonateNamedPipeClient(pipe))
        return {};
    HANDLE token = nullptr;
    const BOOL opened = OpenThreadToken(GetCurrentThread(), TOKEN_QUERY, TRUE, &token);
    // Nothing else may ever run as the client.
    if (!RevertToSelf())
        TerminateProcess(GetCurrentProcess(), kPrivilegeNotDropped);
    if (!opened)
        return {};
    std::vector<BYTE> user(256);
    DWORD size = 0;
    BOOL got = GetTokenInformation(token, TokenUser, user.data(), static_cast<DWORD>(user.size()), &size);
    if (!got && GetLastError() == ERROR_INSUFFICIENT_BUFFER) {
        user.resize(size);
        got = GetTokenInformation(token, TokenUser, user.data(), static_cast<DWORD>(user.size()), &size);
    }
    CloseHandle(token);
    if (!got)
        return {};
    const PSID sid = reinterpret_cast<TOKEN_USER *>(user.data())->User.Sid;
    wchar_t name[257];
    wchar_t domain[257];
    DWORD nameSize = 257;
    DWORD domainSize = 257;
    SID_NAME_USE use;
    if (LookupAccountSidW(nullptr, sid, name, &nameSize, domain, &domainSize, &use))
        return utf8Of(name);
    wchar_t *text = nullptr;
    if (!ConvertSidToStringSidW(sid, &text))
        return {};
    const std::string named = utf8Of(text);
    LocalFree(text);
    return named;
}

// One window's run, then the connection closed.
DWORD WINAPI serveOneWindow(void *parameter)
{
    const HANDLE pipe = parameter;
    {
        OverlappedPipe io(pipe, g_service.stop);
        std::string message;
        // The client is known only once it has written to the pipe.
        if (io.readMessage(message, kGreetingPatience) == PipeOutcome::Done) {
            const std::string account = clientAccount(pipe);
            if (!account.empty()) {
                KeeperSession session(RunFiles::open(), account);
                for (;;) {
                    const std::optional<std::string> reply = session.receive(message);
                    if (!reply || io.write(*reply, kReplyPatience) != PipeOutcome::Done)
                        break;
                    if (session.ended()) {
                        // The window reads the last reply and closes its end;
                        // closing ours first would throw the reply away.
                        char more;
                        (void)io.read(&more, 1, kClosingPatience);
                        break;
                    }
                    if (io.readMessage(message, kSilencePatience) != PipeOutcome::Done)
                        break;
                }
            }
        }
    }
    DisconnectNamedPipe(pipe);
    CloseHandle(pipe);
    g_service.lastUse = nowInSeconds();
    --g_service.sessions;
    return 0;
}

// The pipe's security: its owner the service's account, read and write for
// the users signed in at the computer, everything for the service; nobody
// else, and no other computer (PIPE_REJECT_REMOTE_CLIENTS).
PSECURITY_DESCRIPTOR pipeSecurity()
{
    wchar_t rights[16];
    swprintf(rights, 16, L"0x%lx", static_cast<unsigned long>(kClientRights));
    const std::wstring sddl =
        std::wstring(L"O:") + kServiceSid + L"D:P(A;;" + rights + L";;;IU)(A;;GA;;;" + kServiceSid + L")";
    PSECURITY_DESCRIPTOR security = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(
            sddl.c_str(), SDDL_REVISION_1, &security, nullptr))
        return nullptr;
    return security;
}

HANDLE newPipeInstance(PSECURITY_DESCRIPTOR security, bool first)
{
    SECURITY_ATTRIBUTES attributes{sizeof attributes, security, FALSE};
    return CreateNamedPipeW(kPipeName,
        PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED | (first ? FILE_FLAG_FIRST_PIPE_INSTANCE : 0),
        PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS, kMaxSessions + 1,
        kPipeBufferBytes, kPipeBufferBytes, 0, &attributes);
}

enum class Waited { Connected, Failed, Stop, Idle };

// Waits for a window to connect to `pipe`; Idle when the service has had
// nothing to do for its idle lifetime.
Waited waitForAWindow(HANDLE pipe)
{
    OVERLAPPED overlapped{};
    overlapped.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (!overlapped.hEvent)
        return Waited::Failed;
    Waited waited = Waited::Connected;
    if (!ConnectNamedPipe(pipe, &overlapped)) {
        const DWORD error = GetLastError();
        if (error == ERROR_IO_PENDING) {
            const HANDLE events[] = {overlapped.hEvent, g_service.stop};
            for (;;) {
                const DWORD result = WaitForMultipleObjects(2, events, FALSE, 60 * 1000);
                if (result == WAIT_OBJECT_0) {
                    DWORD ignored = 0;
                    if (!GetOverlappedResult(pipe, &overlapped, &ignored, FALSE))
                        waited = Waited::Failed;
                    break;
                }
                const bool idle = result == WAIT_TIMEOUT && g_service.sessions == 0
                    && nowInSeconds() - g_service.lastUse >= std::chrono::seconds(kIdleLifetime).count();
                if (result == WAIT_TIMEOUT && !idle)
                    continue;
                CancelIoEx(pipe, &overlapped);
                DWORD ignored = 0;
                GetOverlappedResult(pipe, &overlapped, &ignored, TRUE);
                waited = idle ? Waited::Idle : Waited::Stop;
                break;
            }
        } else if (error != ERROR_PIPE_CONNECTED) {
            waited = Waited::Failed;
        }
    }
    CloseHandle(overlapped.hEvent);
    return waited;
}

// Serves windows until told to stop or idle for long; the service's exit code.
DWORD serveWindows()
{
    PSECURITY_DESCRIPTOR security = pipeSecurity();
    if (!security)
        return GetLastError();
    // The first instance must be ours: a pipe of that name made by anyone
    // else before the service started stops it here.
    HANDLE pipe = newPipeInstance(security, true);
    if (pipe == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        LocalFree(security);
        return error;
    }
    report(SERVICE_RUNNING);
    g_service.lastUse = nowInSeconds();
    for (;;) {
        const Waited waited = waitForAWindow(pipe);
        if (waited == Waited::Stop || waited == Waited::Idle) {
            CloseHandle(pipe);
            break;
        }
        g_service.lastUse = nowInSeconds();
        if (waited == Waited::Connected && g_service.sessions < kMaxSessions) {
            ++g_service.sessions;
            if (HANDLE thread = CreateThread(nullptr, 0, serveOneWindow, pipe, 0, nullptr)) {
                CloseHandle(thread);
            } else {
                --g_service.sessions;
                DisconnectNamedPipe(pipe);
                CloseHandle(pipe);
            }
        } else {
            // One window too many, or a connection that failed: refused at once.
            DisconnectNamedPipe(pipe);
            CloseHandle(pipe);
        }
        // The next instance; while all are taken, a session's end is waited for.
        while ((pipe = newPipeInstance(security, false)) == INVALID_HANDLE_VALUE) {
            if (WaitForSingleObject(g_service.stop, 200) == WAIT_OBJECT_0) {
                pipe = nullptr;
                break;
            }
        }
        if (!pipe)
            break;
    }
    SetEvent(g_service.stop);
    for (int i = 0; i < 100 && g_service.sessions > 0; ++i)
        Sleep(100);
    LocalFree(security);
    return NO_ERROR;
}

void WINAPI serviceMain(DWORD, wchar_t **)
{
    g_service.status = RegisterServiceCtrlHandlerExW(kServiceName, control, nullptr);
    if (!g_service.status)
        return;
    g_service.stop = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    report(SERVICE_START_PENDING);
    const std::wstring folder = recordedTestFolder();
    if (!g_service.stop || folder.empty()) {
        report(SERVICE_STOPPED, ERROR_PATH_NOT_FOUND);
        return;
    }
    // Every session opens t1.txt, t2.txt and the journal by these names in
    // this folder and no other.
    if (!SetCurrentDirectoryW(folder.c_str())) {
        report(SERVICE_STOPPED, GetLastError());
        return;
    }
    report(SERVICE_STOPPED, serveWindows());
}

std::wstring machineValue(const wchar_t *name)
{
    DWORD bytes = 0;
    if (RegGetValueW(HKEY_LOCAL_MACHINE, kSettingsKey, name, RRF_RT_REG_SZ | RRF_SUBKEY_WOW6464KEY, nullptr,
            nullptr, &bytes)
        != ERROR_SUCCESS)
        return {};
    std::wstring value(bytes / sizeof(wchar_t) + 1, L'\0');
    if (RegGetValueW(HKEY_LOCAL_MACHINE, kSettingsKey, name, RRF_RT_REG_SZ | RRF_SUBKEY_WOW6464KEY, nullptr,
            value.data(), &bytes)
        != ERROR_SUCCESS)
        return {};
    value.resize(bytes / sizeof(wchar_t));
    while (!value.empty() && value.back() == L'\0')
        value.pop_back();
    return value;
}

// A folder's path as compared: without a trailing separator, in one case.
std::wstring comparable(std::wstring path)
{
    for (wchar_t &c : path)
        if (c == L'/')
            c = L'\\';
    while (path.size() > 3 && path.back() == L'\\')
        path.pop_back();
    CharUpperBuffW(path.data(), static_cast<DWORD>(path.size()));
    return path;
}

} // namespace

std::wstring recordedTestFolder()
{
    return machineValue(kTestFolderValue);
}

bool thisProgramUsesTheService()
{
    const std::wstring recorded = machineValue(kServiceProgramFolderValue);
    return !recorded.empty() && comparable(recorded) == comparable(thisProgramFolder().wstring());
}

int runService()
{
    SERVICE_TABLE_ENTRYW table[] = {{const_cast<wchar_t *>(kServiceName), serviceMain}, {nullptr, nullptr}};
    return StartServiceCtrlDispatcherW(table) ? kRunEnded : kNotAService;
}

} // namespace biotest::keeper::service
