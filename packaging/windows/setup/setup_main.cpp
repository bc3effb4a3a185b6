// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

// kit-setup: the Windows installation's steps the installer cannot take
// with its own commands and check: the test folder's owner and rights, the
// teachers' group and the keeper's service. Each step calls the system
// itself, so that its failure is the system's own error, logged, and ends
// the run with an exit code of its own.
//
//   kit-setup install --test-folder F --program-folder P --log L
//                     [--teachers "name,name"] [--teachers-sid SID] [--teachers-shortcut LNK]
//   kit-setup stop --log L         (the service, before its program is replaced)
//   kit-setup remove --log L       (the service, on the kit's removal)
//
// --teachers-sid gives the teachers' group by its SID (a domain's group,
// say) instead of the local group «Учителя биологии» the setup makes.

#include "folder_rights.h"
#include "service_setup.h"
#include "setup_log.h"

#include "biotest/keeper_service.h"

#include <map>
#include <string>
#include <vector>

#include <windows.h>

#include <sddl.h>

namespace {

namespace service = biotest::keeper::service;

enum ExitCode {
    kDone = 0,
    kUsage = 2,
    kFolderRefused = 3,
    kTeachersGroupFailed = 4,
    kRightsFailed = 5,
    kServiceFailed = 6,
    kNoLog = 7,
    kNotAdministrator = 8,
};

std::vector<std::wstring> splitNames(const std::wstring &list)
{
    std::vector<std::wstring> names;
    std::wstring name;
    for (const wchar_t c : list + L",") {
        if (c != L',') {
            name += c;
            continue;
        }
        while (!name.empty() && name.back() == L' ')
            name.pop_back();
        const std::size_t start = name.find_first_not_of(L' ');
        if (start != std::wstring::npos)
            names.push_back(name.substr(start));
        name.clear();
    }
    return names;
}

// The full path, without a trailing separator.
std::wstring fullPath(const std::wstring &path)
{
    std::wstring full(32768, L'\0');
    const DWORD length =
        GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (length == 0 || length >= full.size())
        return {};
    full.resize(length);
    while (full.size() > 3 && full.back() == L'\\')
        full.pop_back();
    return full;
}

bool isOnAServer(const std::wstring &folder)
{
    if (folder.rfind(L"\\\\", 0) == 0)
        return true;
    const std::wstring root = folder.substr(0, 3);
    return root.size() == 3 && root[1] == L':' && GetDriveTypeW(root.c_str()) == DRIVE_REMOTE;
}

int install(const std::map<std::wstring, std::wstring> &options, setup::Log &log)
{
    const std::wstring folder =
        fullPath(options.count(L"--test-folder") ? options.at(L"--test-folder") : L"");
    const std::wstring programs =
        fullPath(options.count(L"--program-folder") ? options.at(L"--program-folder") : L"");
    if (folder.empty() || programs.empty()) {
        log.line(L"ошибка: не указаны папка теста (--test-folder) и папка программ (--program-folder)");
        return kUsage;
    }
    log.line(L"папка теста: " + folder);
    log.line(L"папка программ: " + programs);
    if (!setup::enablePrivileges(log))
        return kNotAdministrator;
    // A folder on a server is the server's to protect: this computer's
    // groups and its service's account mean nothing there, and the service
    // reaches it as the computer's account (the guide says which rights).
    const bool onAServer = isOnAServer(folder);
    if (onAServer)
        log.line(L"папка теста на сервере: её хозяина и права задаёт администратор сервера; здесь они не "
                 L"меняются");
    else if (!setup::ownerIsTrusted(folder, log))
        return kFolderRefused;

    std::wstring teachers;
    if (const auto given = options.find(L"--teachers-sid");
        given != options.end() && !given->second.empty()) {
        PSID sid = nullptr;
        if (!ConvertStringSidToSidW(given->second.c_str(), &sid)) {
            log.line(L"ошибка: «" + given->second + L"» — не SID группы учителей");
            return kTeachersGroupFailed;
        }
        LocalFree(sid);
        teachers = given->second;
        log.line(L"группа учителей задана: " + teachers);
    } else {
        const auto members = options.find(L"--teachers");
        teachers = setup::teachersGroup(splitNames(members == options.end() ? L"" : members->second), log);
        if (teachers.empty())
            return kTeachersGroupFailed;
    }

    if (!onAServer && !setup::setFolderRights(folder, teachers, log))
        return kRightsFailed;
    if (const auto shortcut = options.find(L"--teachers-shortcut"); shortcut != options.end()
        && !shortcut->second.empty()
        && !setup::setSecurity(shortcut->second, setup::shortcutSddl(teachers), log))
        return kRightsFailed;

    // The service reads the folder from the registry; the test of this
    // program folder uses the service once it runs.
    if (!setup::recordValue(service::kTestFolderValue, folder, log) || !setup::installService(programs, log))
        return kServiceFailed;
    if (!setup::recordValue(service::kServiceProgramFolderValue, programs, log))
        return kServiceFailed;
    log.line(L"готово");
    return kDone;
}

} // namespace

int wmain(int argc, wchar_t *argv[])
{
    if (argc < 2 || argc % 2 != 0)
        return kUsage;
    const std::wstring command = argv[1];
    std::map<std::wstring, std::wstring> options;
    for (int i = 2; i + 1 < argc; i += 2)
        options[argv[i]] = argv[i + 1];
    if (!options.count(L"--log"))
        return kUsage;
    setup::Log log(options.at(L"--log"));
    if (!log.isOpen())
        return kNoLog;
    if (command == L"install")
        return install(options, log);
    if (command == L"stop")
        return setup::stopService(log) ? kDone : kServiceFailed;
    if (command == L"remove") {
        const bool removed =
            setup::removeService(log) && setup::removeValue(service::kServiceProgramFolderValue, log);
        return removed ? kDone : kServiceFailed;
    }
    log.line(L"ошибка: неизвестная команда «" + command + L"»");
    return kUsage;
}
