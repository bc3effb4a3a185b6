// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "service_setup.h"

#include "biotest/keeper_service.h"

#include <windows.h>

#include <lm.h>
#include <sddl.h>

namespace setup {

namespace service = biotest::keeper::service;

namespace {

// Given both when the service is created and when an existing one is updated, so a changed name
// reaches old installations too.
constexpr wchar_t kDisplayName[] = L"Строение лягушки: проверка ответов теста";
constexpr wchar_t kDescription[] = L"Хранит вопросы и журнал теста по биологии и проверяет ответы учеников; "
                                   L"запускается программой теста.";
// Interactive users may query and start the service (it starts on demand),
// not stop or change it; administrators and the system everything.
constexpr wchar_t kServiceSddl[] = L"D:(A;;CCLCSWRPLORC;;;IU)(A;;CCDCLCSWRPWPDTLOCRSDRCWDWO;;;BA)"
                                   L"(A;;CCDCLCSWRPWPDTLOCRSDRCWDWO;;;SY)";
// The limit for stopping as well as starting. The message at the end of waitForState spells out
// the 30 seconds itself and has to change with it.
constexpr DWORD kStartPatienceMs = 30000;

// Closes the handle on every way out of a function. It is built in place and must not be copied,
// as both copies would close the same handle. Null is allowed and means that opening failed.
struct ServiceHandle
{
    SC_HANDLE handle = nullptr;
    ~ServiceHandle()
    {
        if (handle)
            CloseServiceHandle(handle);
    }
};

// Polls every 100 ms, from 0 to 30000 inclusive, which makes at most 301 looks. `keeper` must be
// opened with the right to query its status.
bool waitForState(SC_HANDLE keeper, DWORD wanted, Log &log)
{
    SERVICE_STATUS status{};
    for (DWORD waited = 0; waited <= kStartPatienceMs; waited += 100) {
        if (!QueryServiceStatus(keeper, &status)) {
            log.line(L"ошибка: состояние службы не прочитано: " + errorText(GetLastError()));
            return false;
        }
        if (status.dwCurrentState == wanted)
            return true;
        // A service that starts and ends at once would otherwise use up the whole wait. The first
        // look, at 0 ms, is not judged; from 100 ms on, a stopped state counts as a failed start
        // and the service's exit code is logged.
        if (wanted == SERVICE_RUNNING && status.dwCurrentState == SERVICE_STOPPED && waited > 0) {
            log.line(L"ошибка: служба остановилась, едва запустившись: код "
                + std::to_wstring(status.dwWin32ExitCode) + L" (" + errorText(status.dwWin32ExitCode) + L")");
            return false;
        }
        Sleep(100);
    }
    log.line(L"ошибка: служба не перешла в нужное состояние за 30 с");
    return false;
}

} // namespace

// Can be repeated: a group or a membership that already exists counts as success. A failure midway
// returns empty but leaves the group and the members added so far.
std::wstring teachersGroup(const std::vector<std::wstring> &members, Log &log)
{
    LOCALGROUP_INFO_1 group{const_cast<wchar_t *>(kTeachersGroup),
        const_cast<wchar_t *>(L"Учителя биологии: правят вопросы теста, читают и архивируют журнал класса")};
    const NET_API_STATUS made = NetLocalGroupAdd(nullptr, 1, reinterpret_cast<BYTE *>(&group), nullptr);
    if (made != NERR_Success && made != NERR_GroupExists && made != ERROR_ALIAS_EXISTS) {
        log.line(std::wstring(L"ошибка: группа «") + kTeachersGroup + L"» не создана: " + errorText(made));
        return {};
    }
    BYTE sid[SECURITY_MAX_SID_SIZE];
    DWORD sidSize = sizeof sid;
    wchar_t domain[257];
    DWORD domainSize = 257;
    SID_NAME_USE use;
    // Creating the group does not return its SID, so it is looked up by name. This also covers a
    // group that was there before.
    if (!LookupAccountNameW(nullptr, kTeachersGroup, sid, &sidSize, domain, &domainSize, &use)) {
        log.line(std::wstring(L"ошибка: группа «") + kTeachersGroup + L"» не находится после создания: "
            + errorText(GetLastError()));
        return {};
    }
    for (const std::wstring &member : members) {
        // Level 3 takes the account by name, and the system resolves it. Accounts are added one at
        // a time so that the log can name the one that failed.
        LOCALGROUP_MEMBERS_INFO_3 one{const_cast<wchar_t *>(member.c_str())};
        const NET_API_STATUS added =
            NetLocalGroupAddMembers(nullptr, kTeachersGroup, 3, reinterpret_cast<BYTE *>(&one), 1);
        if (added != NERR_Success && added != ERROR_MEMBER_IN_ALIAS) {
            log.line(L"ошибка: учётная запись «" + member + L"» не добавлена в группу «" + kTeachersGroup
                + L"»: " + errorText(added));
            return {};
        }
        log.line(L"группа «" + std::wstring(kTeachersGroup) + L"»: в ней «" + member + L"»");
    }
    wchar_t *text = nullptr;
    if (!ConvertSidToStringSidW(sid, &text))
        return {};
    const std::wstring sidString(text);
    LocalFree(text);
    log.line(L"группа «" + std::wstring(kTeachersGroup) + L"» есть: " + sidString);
    return sidString;
}

// Changes this process's own token, so it must run before the folder's owner and rights are set.
// An administrator's token holds these privileges, but they are normally off until enabled.
bool enablePrivileges(Log &log)
{
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token)) {
        log.line(L"ошибка: права администратора не получены: " + errorText(GetLastError()));
        return false;
    }
    bool all = true;
    // Both names are tried even if the first fails, so the log lists each missing privilege.
    for (const wchar_t *name : {SE_TAKE_OWNERSHIP_NAME, SE_RESTORE_NAME}) {
        TOKEN_PRIVILEGES privileges{};
        privileges.PrivilegeCount = 1;
        privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
        // AdjustTokenPrivileges reports success even when the token lacks the privilege; only
        // ERROR_NOT_ALL_ASSIGNED tells the difference, so the last error has to be checked
        // straight after the call.
        if (!LookupPrivilegeValueW(nullptr, name, &privileges.Privileges[0].Luid)
            || !AdjustTokenPrivileges(token, FALSE, &privileges, 0, nullptr, nullptr)
            || GetLastError() == ERROR_NOT_ALL_ASSIGNED) {
            log.line(std::wstring(L"ошибка: нет привилегии ") + name
                + L": установку нужно запускать от имени администратора");
            all = false;
        }
    }
    CloseHandle(token);
    return all;
}

// Opens the key or creates it when missing, and overwrites an earlier value. The 64-bit view is
// asked for explicitly, so the place does not depend on whether this program is built as 32-bit or
// 64-bit.
bool recordValue(const wchar_t *name, const std::wstring &value, Log &log)
{
    HKEY key = nullptr;
    LSTATUS status = RegCreateKeyExW(HKEY_LOCAL_MACHINE, service::kSettingsKey, 0, nullptr, 0,
        KEY_SET_VALUE | KEY_WOW64_64KEY, nullptr, &key, nullptr);
    if (status == ERROR_SUCCESS) {
        // The size is in bytes and includes the terminating null: "C:\T" has 4 characters, so (4 +
        // 1) * 2 = 10 bytes.
        status = RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE *>(value.c_str()),
            static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
        RegCloseKey(key);
    }
    if (status != ERROR_SUCCESS) {
        log.line(L"ошибка: в реестр не записано " + std::wstring(name) + L": " + errorText(status));
        return false;
    }
    log.line(L"реестр: HKLM\\" + std::wstring(service::kSettingsKey) + L"\\" + name + L" = " + value);
    return true;
}

// A value that is already gone counts as removed, so a removal can be repeated.
bool removeValue(const wchar_t *name, Log &log)
{
    const LSTATUS status = RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, service::kSettingsKey, name);
    if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND) {
        log.line(L"ошибка: из реестра не удалено " + std::wstring(name) + L": " + errorText(status));
        return false;
    }
    return true;
}

bool installService(const std::wstring &programFolder, Log &log)
{
    ServiceHandle manager{OpenSCManagerW(nullptr, nullptr, SC_MANAGER_ALL_ACCESS)};
    if (!manager.handle) {
        log.line(L"ошибка: диспетчер служб недоступен: " + errorText(GetLastError()));
        return false;
    }
    // The quotes keep a path with spaces whole: without them "C:\Program Files\..." could be split
    // at the space when the service is started.
    const std::wstring command = L"\"" + programFolder + L"\\test-keeper.exe\" --service";
    ServiceHandle keeper{CreateServiceW(manager.handle, service::kServiceName, kDisplayName,
        SERVICE_ALL_ACCESS, SERVICE_WIN32_OWN_PROCESS, SERVICE_DEMAND_START, SERVICE_ERROR_NORMAL,
        command.c_str(), nullptr, nullptr, nullptr, service::kServiceAccount, nullptr)};
    // On a repeated installation the service exists, so its command line, account and name are
    // brought up to date instead; the null arguments leave those settings as they are. If opening
    // it fails, the handle stays null and the check below reports it.
    if (!keeper.handle && GetLastError() == ERROR_SERVICE_EXISTS) {
        keeper.handle = OpenServiceW(manager.handle, service::kServiceName, SERVICE_ALL_ACCESS);
        if (keeper.handle
            && !ChangeServiceConfigW(keeper.handle, SERVICE_WIN32_OWN_PROCESS, SERVICE_DEMAND_START,
                SERVICE_ERROR_NORMAL, command.c_str(), nullptr, nullptr, nullptr, service::kServiceAccount,
                L"", kDisplayName)) {
            log.line(L"ошибка: служба не обновлена: " + errorText(GetLastError()));
            return false;
        }
    }
    if (!keeper.handle) {
        log.line(L"ошибка: служба не зарегистрирована: " + errorText(GetLastError()));
        return false;
    }
    log.line(L"служба " + std::wstring(service::kServiceName) + L": " + command + L", запуск по требованию, "
        + L"учётная запись " + service::kServiceAccount);
    SERVICE_DESCRIPTIONW description{const_cast<wchar_t *>(kDescription)};
    // The result is not checked: the description is only text shown to people, and the service
    // works without it.
    ChangeServiceConfig2W(keeper.handle, SERVICE_CONFIG_DESCRIPTION, &description);

    // Set on every installation, for a new service and an updated one alike, and before the start.
    // LocalFree accepts the null left by a failed conversion.
    PSECURITY_DESCRIPTOR security = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(
            kServiceSddl, SDDL_REVISION_1, &security, nullptr)
        || !SetServiceObjectSecurity(keeper.handle, DACL_SECURITY_INFORMATION, security)) {
        log.line(L"ошибка: права на службу не заданы: " + errorText(GetLastError()));
        LocalFree(security);
        return false;
    }
    LocalFree(security);
    log.line(L"служба: права " + std::wstring(kServiceSddl));

    // A service already running is accepted, but it keeps the program it was started with; the new
    // command line takes effect at its next start.
    if (!StartServiceW(keeper.handle, 0, nullptr) && GetLastError() != ERROR_SERVICE_ALREADY_RUNNING) {
        log.line(L"ошибка: служба не запускается: " + errorText(GetLastError()));
        return false;
    }
    if (!waitForState(keeper.handle, SERVICE_RUNNING, log))
        return false;
    log.line(L"служба запущена");
    return true;
}

bool stopService(Log &log)
{
    ServiceHandle manager{OpenSCManagerW(nullptr, nullptr, SC_MANAGER_CONNECT)};
    if (!manager.handle) {
        log.line(L"ошибка: диспетчер служб недоступен: " + errorText(GetLastError()));
        return false;
    }
    ServiceHandle keeper{
        OpenServiceW(manager.handle, service::kServiceName, SERVICE_STOP | SERVICE_QUERY_STATUS | DELETE)};
    if (!keeper.handle) {
        // Nothing registered means nothing to stop, so a first installation or a repeated removal
        // passes here.
        if (GetLastError() == ERROR_SERVICE_DOES_NOT_EXIST)
            return true;
        log.line(L"ошибка: служба недоступна: " + errorText(GetLastError()));
        return false;
    }
    SERVICE_STATUS status{};
    // A service that is not running goes on to the wait, which sees it stopped at the first look.
    // Otherwise the wait is needed, since the control call can return while the service is still
    // stopping and its program file is in use.
    if (!ControlService(keeper.handle, SERVICE_CONTROL_STOP, &status)
        && GetLastError() != ERROR_SERVICE_NOT_ACTIVE) {
        log.line(L"ошибка: служба не останавливается: " + errorText(GetLastError()));
        return false;
    }
    if (!waitForState(keeper.handle, SERVICE_STOPPED, log))
        return false;
    log.line(L"служба остановлена");
    return true;
}

// Stops first, because the system only marks a running service for deletion and keeps it until it
// has stopped and its handles are closed. stopService closes its own handles, so the service is
// opened again here, with only the right to delete.
bool removeService(Log &log)
{
    if (!stopService(log))
        return false;
    ServiceHandle manager{OpenSCManagerW(nullptr, nullptr, SC_MANAGER_CONNECT)};
    ServiceHandle keeper{
        manager.handle ? OpenServiceW(manager.handle, service::kServiceName, DELETE) : nullptr};
    if (!keeper.handle)
        return GetLastError() == ERROR_SERVICE_DOES_NOT_EXIST;
    // A service already marked for deletion goes away without another request, so this counts as
    // done.
    if (!DeleteService(keeper.handle) && GetLastError() != ERROR_SERVICE_MARKED_FOR_DELETE) {
        log.line(L"ошибка: служба не удалена: " + errorText(GetLastError()));
        return false;
    }
    log.line(L"служба удалена");
    return true;
}

} // namespace setup
