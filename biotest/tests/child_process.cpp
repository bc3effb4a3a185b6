// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "child_process.h"

#include <map>
#include <stdexcept>
#include <string_view>

#ifdef _WIN32
#include <windows.h>
// After windows.h, which it builds on.
#include <shellapi.h>
#else
#include <cerrno>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs a copy of the current program in another role and collects its exit code. ChildRole objects
// register functions by name; ChildProcess starts the program again with the flag, a role and its
// arguments, and runChildRole in the copy finds the function and calls it. Roles must therefore be
// registered before runChildRole is called. Windows and POSIX differ in how they start and await
// the copy, while wait() is shared and remembers the result.
extern char **environ;
#endif

namespace biotest::tests {

namespace {

constexpr std::string_view kChildFlag = "--child";

std::map<std::string, ChildRoleMain> &roles()
{
    // Built on first use, so a ChildRole that is a static object in another source file can
    // register before this file's own statics are set up.
    static std::map<std::string, ChildRoleMain> registered;
    return registered;
}

#ifdef _WIN32

std::wstring wide(const std::string &utf8)
{
    // MultiByteToWideChar treats a length of 0 as an error, so empty text is answered here.
    if (utf8.empty())
        return {};
    const int length =
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring text(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), text.data(), length);
    return text;
}

std::string utf8(const wchar_t *text)
{
    const int length = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    // With -1 as input length the count includes the final null, which the string does not count
    // in its size. A failed call gives 0 and so an empty string.
    std::string bytes(static_cast<std::size_t>(length > 0 ? length - 1 : 0), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes.data(), length, nullptr, nullptr);
    return bytes;
}

// One argument quoted so that the C runtime's parser gives it back unchanged:
// backslashes are doubled only where they stand before a quote.
void appendQuoted(std::wstring &commandLine, const std::wstring &argument)
{
    commandLine += L'"';
    std::size_t backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Before a quote, n backslashes become 2n + 1, the last one escaping the quote: one
        // backslash and a quote come out as three backslashes and a quote. Before other characters
        // they stay as they are.
        commandLine.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        backslashes = 0;
        commandLine += c;
    }
    commandLine.append(2 * backslashes, L'\\');
    commandLine += L'"';
}

std::wstring thisProgram()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            throw std::runtime_error("the test program cannot find itself");
        // A path that does not fit is cut and the buffer's full size returned, so only a smaller
        // length proves it complete. Otherwise the buffer is doubled and the call repeated.
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

// The arguments as UTF-8, read from the wide command line: main()'s narrow
// ones are in the ANSI code page and may have lost characters.
std::vector<std::string> commandLineArguments()
{
    int count = 0;
    wchar_t **arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> result;
    for (int i = 0; i < count; ++i)
        result.push_back(utf8(arguments[i]));
    LocalFree(arguments);
    return result;
}

#else

std::vector<std::string> commandLineArguments(int argc, char **argv)
{
    return {argv, argv + argc};
}

#endif

} // namespace

ChildRole::ChildRole(const char *name, ChildRoleMain main)
{
    roles()[name] = main;
}

std::optional<int> runChildRole(int argc, char **argv)
{
    // Without the flag and a role this is an ordinary run, and the empty result tells the caller
    // to carry on.
    if (argc < 3 || argv[1] != kChildFlag)
        return std::nullopt;
#ifdef _WIN32
    std::vector<std::string> arguments = commandLineArguments();
#else
    std::vector<std::string> arguments = commandLineArguments(argc, argv);
#endif
    const auto role = roles().find(arguments.at(2));
    if (role == roles().end())
        return 2;
    // Drops the program, the flag and the role, so the function sees just the arguments given to
    // ChildProcess.
    arguments.erase(arguments.begin(), arguments.begin() + 3);
    return role->second(arguments);
}

#ifdef _WIN32

struct ChildProcess::Running
{
    PROCESS_INFORMATION process{};

    // Waits for the copy to end: its exit code, or -1.
    int end();
};

ChildProcess::ChildProcess(const std::string &role, const std::vector<std::string> &arguments)
{
    const std::wstring program = thisProgram();
    std::wstring commandLine;
    appendQuoted(commandLine, program);
    std::vector<std::string> words{std::string(kChildFlag), role};
    words.insert(words.end(), arguments.begin(), arguments.end());
    for (const std::string &word : words) {
        commandLine += L' ';
        appendQuoted(commandLine, wide(word));
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    auto running = std::make_unique<Running>();
    // CreateProcessW may write into the command line, hence the writable buffer. If it fails,
    // m_running stays empty and wait() gives -1.
    if (CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
            &startup, &running->process)
        != 0)
        m_running = std::move(running);
}

int ChildProcess::Running::end()
{
    int exitCode = -1;
    DWORD code = 0;
    if (WaitForSingleObject(process.hProcess, INFINITE) == WAIT_OBJECT_0
        && GetExitCodeProcess(process.hProcess, &code) != 0)
        exitCode = static_cast<int>(code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return exitCode;
}

#else

struct ChildProcess::Running
{
    pid_t pid = -1;

    // Waits for the copy to end: its exit code, or -1.
    int end();
};

ChildProcess::ChildProcess(const std::string &role, const std::vector<std::string> &arguments)
{
    const std::string program = std::filesystem::read_symlink("/proc/self/exe").string();
    std::vector<std::string> words{program, std::string(kChildFlag), role};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char *> argv;
    // The pointers lead into the strings of words, which must not change or go away before
    // posix_spawn returns.
    for (std::string &word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    auto running = std::make_unique<Running>();
    if (posix_spawn(&running->pid, program.c_str(), nullptr, nullptr, argv.data(), environ) == 0)
        m_running = std::move(running);
}

int ChildProcess::Running::end()
{
    int status = 0;
    pid_t result = -1;
    // A signal can interrupt waitpid before the copy has ended, so the call is repeated.
    do {
        result = waitpid(pid, &status, 0);
    } while (result < 0 && errno == EINTR);
    // A copy killed by a signal has no exit code and gives -1.
    return result == pid && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

#endif

int ChildProcess::wait()
{
    // The process can be awaited only once, so its code is kept for later calls and for the
    // destructor.
    if (!m_exitCode) {
        m_exitCode = m_running ? m_running->end() : -1;
        m_running.reset();
    }
    return *m_exitCode;
}

ChildProcess::~ChildProcess()
{
    // Blocks until the copy ends, so no child process outlives its object.
    wait();
}

} // namespace biotest::tests
