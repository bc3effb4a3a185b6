// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "folder_rights.h"

#include "biotest/keeper_service.h"

#include <vector>

#include <windows.h>

#include <aclapi.h>
#include <sddl.h>

namespace setup {

namespace {

using biotest::keeper::service::kServiceSid;

// Modify: read, write, run and delete, but not change the rights or the owner.
constexpr wchar_t kModify[] = L"0x1301bf";
// Passing through a folder: FILE_TRAVERSE and SYNCHRONIZE.
constexpr wchar_t kTraverse[] = L"0x100020";
// Reading: FILE_GENERIC_READ and FILE_EXECUTE.
constexpr wchar_t kRead[] = L"0x1200a9";

// The text the other functions compare and log, such as S-1-5-18. A SID that cannot be converted
// becomes "?", so the result is not empty. The system allocates the text, which is why it is
// copied and then given back with LocalFree.
std::wstring sidText(PSID sid)
{
    wchar_t *text = nullptr;
    if (!ConvertSidToStringSidW(sid, &text))
        return L"?";
    std::wstring out(text);
    LocalFree(text);
    return out;
}

// A readable account for the log, such as "BUILTIN\Administrators (S-1-5-32-544)". When the lookup
// fails, as for a deleted account, the SID alone is returned.
std::wstring accountOf(PSID sid)
{
    wchar_t name[257];
    wchar_t domain[257];
    DWORD nameSize = 257;
    DWORD domainSize = 257;
    SID_NAME_USE use;
    if (!LookupAccountSidW(nullptr, sid, name, &nameSize, domain, &domainSize, &use))
        return sidText(sid);
    // On success the sizes no longer count the terminating null, so domainSize is 0 for an account
    // without a domain and the backslash is left out.
    return (domainSize ? std::wstring(domain) + L"\\" : std::wstring()) + name + L" (" + sidText(sid) + L")";
}

std::wstring runningUserSid()
{
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
        return {};
    // The SID's bytes lie in this same buffer after the TOKEN_USER, and User.Sid points at them.
    // The buffer must therefore be larger than the structure and outlive the conversion to text.
    // If it were too small the call would fail and the result would be empty, which ownerIsTrusted
    // skips.
    std::vector<BYTE> user(512);
    DWORD size = 0;
    const BOOL got =
        GetTokenInformation(token, TokenUser, user.data(), static_cast<DWORD>(user.size()), &size);
    CloseHandle(token);
    return got ? sidText(reinterpret_cast<TOKEN_USER *>(user.data())->User.Sid) : std::wstring();
}

// The security descriptor of `path` as SDDL (owner and access list), or
// why it could not be read.
std::wstring readBack(const std::wstring &path)
{
    // Serves only the log line in setSecurity: a failure to read is returned as text and does not
    // change the outcome of setting the rights.
    PSECURITY_DESCRIPTOR security = nullptr;
    const DWORD error = GetNamedSecurityInfoW(path.c_str(), SE_FILE_OBJECT,
        OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION, nullptr, nullptr, nullptr, nullptr,
        &security);
    if (error != ERROR_SUCCESS)
        return L"не прочитан: " + errorText(error);
    wchar_t *text = nullptr;
    std::wstring out = L"?";
    if (ConvertSecurityDescriptorToStringSecurityDescriptorW(security, SDDL_REVISION_1,
            OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION, &text, nullptr)) {
        out = text;
        LocalFree(text);
    }
    LocalFree(security);
    return out;
}

// Every file and folder under `folder`, folders after what they hold.
void everythingIn(const std::wstring &folder, std::vector<std::pair<std::wstring, bool>> &found)
{
    WIN32_FIND_DATAW entry;
    const HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        const std::wstring name = entry.cFileName;
        if (name == L"." || name == L"..")
            continue;
        const std::wstring path = folder + L"\\" + name;
        const bool isFolder = (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        // A link or junction is never followed: its own rights are set.
        if (isFolder && !(entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
            everythingIn(path, found);
        // Added after the recursive call, so a folder follows its contents: "a" holding "b.txt"
        // gives "a\b.txt", then "a".
        found.emplace_back(path, isFolder);
    } while (FindNextFileW(search, &entry));
    FindClose(search);
}

} // namespace

// OICI passes an entry on to files and folders made here later, so a new file gets the
// Administrators, system, service and teachers entries. The Users entry has no such flags and
// stays on the folder alone. setFolderRights gives subfolders this same descriptor.
std::wstring folderSddl(const std::wstring &teachersSid)
{
    return std::wstring(L"O:BAD:P(A;OICI;FA;;;BA)(A;OICI;FA;;;SY)(A;OICI;") + kModify + L";;;" + kServiceSid
        + L")(A;OICI;" + kModify + L";;;" + teachersSid + L")(A;;" + kTraverse + L";;;BU)";
}

// The folder's entries without the inheritance flags, since a file holds nothing to pass them to,
// and without the Users entry.
std::wstring fileSddl(const std::wstring &teachersSid)
{
    return std::wstring(L"O:BAD:P(A;;FA;;;BA)(A;;FA;;;SY)(A;;") + kModify + L";;;" + kServiceSid + L")(A;;"
        + kModify + L";;;" + teachersSid + L")";
}

std::wstring shortcutSddl(const std::wstring &teachersSid)
{
    return std::wstring(L"O:BAD:P(A;;FA;;;BA)(A;;FA;;;SY)(A;;") + kRead + L";;;" + teachersSid + L")";
}

bool ownerIsTrusted(const std::wstring &folder, Log &log)
{
    // An empty entry means the running user's SID was not read; the loop below passes over it,
    // leaving the other three.
    const std::wstring trusted[] = {L"S-1-5-32-544", L"S-1-5-18", kServiceSid, runningUserSid()};
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR security = nullptr;
    const DWORD error = GetNamedSecurityInfoW(folder.c_str(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION,
        &owner, nullptr, nullptr, nullptr, &security);
    if (error != ERROR_SUCCESS) {
        log.line(L"ошибка: хозяин папки «" + folder + L"» не прочитан: " + errorText(error));
        return false;
    }
    const std::wstring sid = sidText(owner);
    bool known = false;
    for (const std::wstring &one : trusted)
        known = known || (!one.empty() && one == sid);
    if (!known)
        log.line(L"ошибка: папка «" + folder + L"» принадлежит учётной записи " + accountOf(owner)
            + L", а не администраторам, системе или службе теста. Хозяин может сам изменить права и открыть "
              L"ученикам ответы и журнал, поэтому эта папка теста не принята. Проверьте, что в ней, сделайте "
              L"её хозяином группу «Администраторы» (Свойства → Безопасность → Дополнительно → Владелец, с "
              L"заменой владельца вложенных объектов) или выберите другую папку и запустите установку "
              L"снова.");
    else
        log.line(L"хозяин папки теста проверен: " + accountOf(owner));
    // `owner` points into this descriptor, so it is freed only after accountOf has used it for the
    // log.
    LocalFree(security);
    return known;
}

// `sddl` must hold both an owner and an access list, because both are always applied: a missing
// list would arrive as a null one, which Windows takes as full access for everyone. Giving the
// object to Administrators relies on enablePrivileges having been called earlier in the run.
bool setSecurity(const std::wstring &path, const std::wstring &sddl, Log &log)
{
    PSECURITY_DESCRIPTOR security = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(
            sddl.c_str(), SDDL_REVISION_1, &security, nullptr)) {
        log.line(L"ошибка: права для «" + path + L"» не составлены: " + errorText(GetLastError()));
        return false;
    }
    PSID owner = nullptr;
    PACL dacl = nullptr;
    BOOL present = FALSE;
    BOOL defaulted = FALSE;
    GetSecurityDescriptorOwner(security, &owner, &defaulted);
    GetSecurityDescriptorDacl(security, &present, &dacl, &defaulted);
    // The call receives only the owner and the list, not the descriptor, so the P flag in the SDDL
    // does not reach it. PROTECTED_DACL_SECURITY_INFORMATION is what keeps the parent's entries
    // out. The error is the returned value, not GetLastError.
    const DWORD error = SetNamedSecurityInfoW(const_cast<wchar_t *>(path.c_str()), SE_FILE_OBJECT,
        OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION, owner,
        nullptr, dacl, nullptr);
    LocalFree(security);
    if (error != ERROR_SUCCESS) {
        log.line(L"ошибка: права на «" + path + L"» не изменены: " + errorText(error));
        return false;
    }
    log.line(L"права: «" + path + L"»: задано " + sddl);
    log.line(L"права: «" + path + L"»: прочитано " + readBack(path));
    return true;
}

bool setFolderRights(const std::wstring &folder, const std::wstring &teachersSid, Log &log)
{
    // The list is complete before the first change, so the walk does not run while rights are
    // being rewritten. The first failure ends the work, and objects already done keep their new
    // rights; a repeated run sets them again.
    std::vector<std::pair<std::wstring, bool>> everything;
    everythingIn(folder, everything);
    for (const auto &[path, isFolder] : everything)
        if (!setSecurity(path, isFolder ? folderSddl(teachersSid) : fileSddl(teachersSid), log))
            return false;
    // The folder itself comes last. By then the listed contents have protected lists, so its
    // inheritable entries are not added to theirs.
    return setSecurity(folder, folderSddl(teachersSid), log);
}

} // namespace setup
