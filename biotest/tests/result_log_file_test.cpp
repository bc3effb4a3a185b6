// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

// What a classroom folder may hold under the name of the result log, and a
// log that another program holds.

#include "biotest/result_log.h"

#include "log_bytes.h"
#include "log_file_testing.h"
#include "temp_folder.h"

#include "testing/param_name.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#ifdef _WIN32
#include <windows.h>
// After windows.h, which they build on.
#include <aclapi.h>
#include <winternl.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace biotest {
namespace {

using ::testing::HasSubstr;
using tests::logRecord;
using tests::readBytes;
using tests::writeBytes;

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Puts something awkward under the log's name in a temporary folder, appends through ResultLog,
// and compares the returned Status, its Russian text and the bytes on disk with what is expected.
// The fixture supplies the log's path and the opening words shared by the refusal messages, and
// the parameterised fixtures below add only the case to run. For a log in use elsewhere, a Holder
// object keeps a competing handle or lock for the length of a scope. The later tests go beneath
// ResultLog: one checks the rights on a Windows log handle, the others feed system error codes
// straight to the function that sorts them into causes.
class ResultLogFileTest : public ::testing::Test
{
protected:
    fs::path path() const { return m_folder / "t2.txt"; }
    std::string failureStart() const
    {
        return "Не удалось записать результат в файл «" + path().u8string() + "»: ";
    }

    tests::TempFolder m_folder;
};

// --- a log whose last line has no line end ---

struct LineEndCase
{
    const char *name;
    std::string earlier;
    std::string added; // what goes between the earlier bytes and the record
};

class ResultLogLineEnd
    : public ResultLogFileTest
    , public ::testing::WithParamInterface<LineEndCase>
{
};

// The expected bytes begin with the earlier content unchanged, so the append may only extend the
// log, even when its last line is incomplete.
TEST_P(ResultLogLineEnd, RecordStartsOnALineOfItsOwn)
{
    writeBytes(path(), GetParam().earlier);
    ASSERT_TRUE(ResultLog(path()).append("A", "5", 100));
    EXPECT_EQ(readBytes(path()), GetParam().earlier + GetParam().added + logRecord("A5", " 100 "));
}

// What is added depends on how the log ends. After LF nothing is needed, even without a CR before
// it. After a lone CR only LF is added, so "B6\r" becomes "B6\r\n" and gains no empty line. After
// another byte, here the space closing " 100 ", a whole CR LF goes in. An empty log gets nothing,
// or it would start with a blank line.
INSTANTIATE_TEST_SUITE_P(Logs, ResultLogLineEnd,
    ::testing::Values(LineEndCase{"Empty", "", ""}, LineEndCase{"EndsWithCrLf", logRecord("B6", " 52 "), ""},
        LineEndCase{"SavedWithoutTheLastLineEnd", "B6\r\n\xCF\r\n 100 ", "\r\n"},
        LineEndCase{"EndsWithLoneLf", "B6\n", ""}, LineEndCase{"EndsWithLoneCr", "B6\r", "\n"}),
    kit::tests::ParamName());

// --- what may stand under the name instead of a file ---

#ifndef _WIN32

TEST_F(ResultLogFileTest, LinkIsRefusedAndItsTargetLeftAlone)
{
    const fs::path target = m_folder / "elsewhere.txt";
    writeBytes(target, "kept");
    fs::create_symlink(target, path());

    const Status status = ResultLog(path()).append("A", "5", 100);
    ASSERT_FALSE(status);
    EXPECT_EQ(status.message(),
        failureStart()
            + "под этим именем лежит ссылка на другой файл, а результаты записываются только в обычный файл; "
              "удалите ссылку, и файл будет создан заново.");
    // The two checks catch different mistakes: writing through the link would change the target,
    // while replacing the link with a new file would leave the target intact but remove the link.
    EXPECT_EQ(readBytes(target), "kept");
    EXPECT_TRUE(fs::is_symlink(path()));
}

// Opening with creation through a dangling link would normally create its target, so the target
// must still be absent after the refusal.
TEST_F(ResultLogFileTest, LinkToNowhereCreatesNothing)
{
    const fs::path target = m_folder / "missing.txt";
    fs::create_symlink(target, path());

    const Status status = ResultLog(path()).append("A", "5", 100);
    ASSERT_FALSE(status);
    EXPECT_THAT(status.message(), HasSubstr("ссылка на другой файл"));
    EXPECT_FALSE(fs::exists(target));
}

class ResultLogFifo
    : public ResultLogFileTest
    , public ::testing::WithParamInterface<bool>
{
};

// The two cases reach the refusal differently. Without a reader, a plain open for writing blocks
// and a non-blocking one fails with ENXIO; with a reader the open succeeds, so only a look at the
// file's type can reveal the FIFO. Both must give the same message.
TEST_P(ResultLogFifo, IsRefusedAtOnce)
{
    ASSERT_EQ(mkfifo(path().c_str(), 0600), 0);
    const bool withReader = GetParam();
    // O_NONBLOCK lets a read-only open of a FIFO return at once although nobody has it open for
    // writing; without it the test itself would hang here.
    const int reader = withReader ? ::open(path().c_str(), O_RDONLY | O_NONBLOCK) : -1;
    ASSERT_EQ(reader >= 0, withReader);

    const auto start = Clock::now();
    const Status status = ResultLog(path()).append("A", "5", 100);
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(2));
    ASSERT_FALSE(status);
    EXPECT_EQ(
        status.message(), failureStart() + "под этим именем лежит не обычный файл, а канал или устройство.");
    if (reader >= 0) {
        char byte = 0;
        // The result is 0 when no writer has the FIFO open and -1 when one does but has sent
        // nothing; a stray byte would give 1.
        EXPECT_LE(::read(reader, &byte, 1), 0) << "something was written into the FIFO";
        ::close(reader);
    }
}

INSTANTIATE_TEST_SUITE_P(Fifos, ResultLogFifo, ::testing::Bool(),
    [](const auto &info) { return std::string(info.param ? "WithAReader" : "WithoutAReader"); });

#endif

// --- a log that another program holds ---

// The ways another program can hold the log: on Windows open without
// sharing (as a spreadsheet does); elsewhere under an exclusive lock of
// each kind a program may take, the flock() one being what flock(1) in a
// teacher's script takes.
enum class HoldKind {
#ifdef _WIN32
    OpenWithoutSharing,
#else
    RangeLockOfTheOpenFile,
    // Such a lock never conflicts with another F_SETLK lock of the same process, and the append
    // under test runs in this very process. It does conflict with a lock taken through
    // F_OFD_SETLK. Closing any descriptor of the file in this process also drops it.
    RangeLockOfTheProcess,
    // On a local Linux file, flock() locks and fcntl() locks do not see each other, so noticing
    // one kind says nothing about the other.
    Flock,
#endif
};

// Takes the hold in the constructor and gives it up when the destructor closes the file. A failure
// does not throw, so callers must check holding() before relying on it.
class Holder
{
public:
    Holder(const fs::path &path, HoldKind kind)
    {
#ifdef _WIN32
        (void)kind;
        // A share mode of 0 makes other attempts to open the file for reading or writing fail
        // until this handle is closed.
        m_handle = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
            FILE_ATTRIBUTE_NORMAL, nullptr);
        m_holding = m_handle != INVALID_HANDLE_VALUE;
#else
        // Opened for writing as well, because fcntl() grants an F_WRLCK only on a descriptor that
        // can write.
        m_fd = ::open(path.c_str(), O_RDWR | O_CREAT, 0644);
        // The word struct is needed because the function flock() hides the type's name. The empty
        // braces zero the rest: start 0 and length 0 cover the whole file however far it grows,
        // and F_OFD_SETLK demands a zero l_pid.
        struct flock lock
        {
        };
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        switch (kind) {
        case HoldKind::RangeLockOfTheOpenFile:
            m_holding = m_fd >= 0 && ::fcntl(m_fd, F_OFD_SETLK, &lock) == 0;
            break;
        case HoldKind::RangeLockOfTheProcess:
            // Held by this process, which is not the one appending below.
            m_holding = m_fd >= 0 && ::fcntl(m_fd, F_SETLK, &lock) == 0;
            break;
        case HoldKind::Flock:
            m_holding = m_fd >= 0 && ::flock(m_fd, LOCK_EX | LOCK_NB) == 0;
            break;
        }
#endif
    }
    ~Holder()
    {
#ifdef _WIN32
        if (m_handle != INVALID_HANDLE_VALUE)
            CloseHandle(m_handle);
#else
        if (m_fd >= 0)
            ::close(m_fd);
#endif
    }
    // A copy would close the same handle or descriptor a second time.
    Holder(const Holder &) = delete;
    Holder &operator=(const Holder &) = delete;

    bool holding() const
    {
        return m_holding;
    }

private:
#ifdef _WIN32
    HANDLE m_handle = INVALID_HANDLE_VALUE;
#else
    int m_fd = -1;
#endif
    bool m_holding = false;
};

class HeldLog
    : public ResultLogFileTest
    , public ::testing::WithParamInterface<HoldKind>
{
};

TEST_P(HeldLog, IsTriedForAWhileThenSaidToBeOpenElsewhere)
{
    const std::string earlier = logRecord("B6", " 52 ");
    writeBytes(path(), earlier);
    // Passed in place of the default waiting time, to keep the test short.
    constexpr auto kPatience = std::chrono::milliseconds(400);
    Status status = Status::success();
    std::chrono::steady_clock::duration took{};
    {
        // The inner scope ends the hold before the log is read back; on Windows readBytes() could
        // not open the file while the holder had it.
        const Holder holder(path(), GetParam());
        // If the hold had failed, the append would succeed and the test would blame the log for
        // it.
        ASSERT_TRUE(holder.holding());
        const auto start = Clock::now();
        status = ResultLog(path(), kPatience).append("A", "5", 100);
        took = Clock::now() - start;
    }
    ASSERT_FALSE(status);
    EXPECT_EQ(status.message(),
        failureStart()
            + "файл открыт в другой программе, и она не даёт в него записывать; закройте файл в той "
              "программе.");
    // Together the bounds accept 400 ms up to 2400 ms: giving up at the first refusal fails the
    // lower one, and waiting without end breaks the upper.
    EXPECT_GE(took, kPatience);
    EXPECT_LT(took, kPatience + std::chrono::seconds(2));
    EXPECT_EQ(readBytes(path()), earlier);
}

#ifdef _WIN32
INSTANTIATE_TEST_SUITE_P(Holders, HeldLog, ::testing::Values(HoldKind::OpenWithoutSharing),
    [](const auto &) { return std::string("OpenWithoutSharing"); });
#else
INSTANTIATE_TEST_SUITE_P(Holders, HeldLog,
    ::testing::Values(HoldKind::RangeLockOfTheOpenFile, HoldKind::RangeLockOfTheProcess, HoldKind::Flock),
    [](const auto &info) {
        switch (info.param) {
        case HoldKind::RangeLockOfTheOpenFile:
            return std::string("RangeLockOfTheOpenFile");
        case HoldKind::RangeLockOfTheProcess:
            return std::string("RangeLockOfTheProcess");
        case HoldKind::Flock:
            return std::string("Flock");
        }
        // Not reached for the three values listed above; it only gives the function a result on
        // every path.
        return std::string();
    });
#endif

#ifdef _WIN32

// --- the rights the log is opened with ---

// The rights the system granted on a handle.
ACCESS_MASK grantedAccess(HANDLE handle)
{
    // NtQueryObject fills this by position, so the order and widths of the fields matter: 14
    // fields of 4 bytes make the 56 bytes passed as the size.
    struct BasicInformation
    {
        ULONG attributes;
        ACCESS_MASK grantedAccess;
        ULONG handleCount;
        ULONG pointerCount;
        ULONG reserved[10];
    } information{};
    ULONG got = 0;
    EXPECT_EQ(NtQueryObject(handle, ObjectBasicInformation, &information, sizeof information, &got), 0);
    return information.grantedAccess;
}

// Gives everyone the rights on the log that the pupils get: read, append,
// read attributes, synchronise, read the permissions; no FILE_WRITE_DATA.
// Wine stores such a list but does not refuse an open that asks for more,
// so the test checks what the log's handle holds.
constexpr DWORD kPupilsRights =
    FILE_READ_DATA | FILE_APPEND_DATA | FILE_READ_ATTRIBUTES | SYNCHRONIZE | READ_CONTROL;

// Builds a list with a single entry, for the Everyone group, and puts it on the file in place of
// the old one. Returns false if a step fails.
bool grantOnlyPupilsRights(const fs::path &path)
{
    SID_IDENTIFIER_AUTHORITY world = SECURITY_WORLD_SID_AUTHORITY;
    PSID everyone = nullptr;
    if (!AllocateAndInitializeSid(&world, 1, SECURITY_WORLD_RID, 0, 0, 0, 0, 0, 0, 0, &everyone))
        return false;
    EXPLICIT_ACCESSW access{};
    access.grfAccessPermissions = kPupilsRights;
    access.grfAccessMode = SET_ACCESS;
    access.grfInheritance = NO_INHERITANCE;
    access.Trustee.TrusteeForm = TRUSTEE_IS_SID;
    access.Trustee.TrusteeType = TRUSTEE_IS_WELL_KNOWN_GROUP;
    // With TRUSTEE_IS_SID this field carries the SID pointer itself, not a name, hence the cast.
    access.Trustee.ptstrName = static_cast<LPWSTR>(everyone);
    PACL acl = nullptr;
    // The && keeps a list that could not be built from being applied: a null one would grant
    // everyone full access. The PROTECTED flag shuts out entries inherited from the folder, which
    // could add rights.
    bool done = SetEntriesInAclW(1, &access, nullptr, &acl) == ERROR_SUCCESS
        && SetNamedSecurityInfoW(const_cast<LPWSTR>(path.c_str()), SE_FILE_OBJECT,
               DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION, nullptr, nullptr, acl,
               nullptr)
            == ERROR_SUCCESS;
    // SetEntriesInAclW allocates the list for the caller to release with LocalFree, which accepts
    // null if nothing was built; the SID needs FreeSid instead.
    LocalFree(acl);
    FreeSid(everyone);
    return done;
}

TEST_F(ResultLogFileTest, IsOpenedWithThePupilsAppendRightsAloneAndAppendsUnderThem)
{
    const std::string earlier = logRecord("B6", " 52 ");
    writeBytes(path(), earlier);
    // Must follow writeBytes(), which needs more than the pupils' rights to fill the file.
    ASSERT_TRUE(grantOnlyPupilsRights(path()));

    detail::LogFile log;
    // Unlike Status, the result of open() and append() here is true on failure, so ASSERT_FALSE
    // means it worked.
    ASSERT_FALSE(log.open(path(), Clock::now()));
    const ACCESS_MASK held = grantedAccess(static_cast<HANDLE>(detail::LogFile::Testing::nativeHandle(log)));
    EXPECT_EQ(held & ~kPupilsRights, 0u)
        << std::hex << "rights beyond the pupils': " << (held & ~kPupilsRights);
    EXPECT_EQ(held & FILE_WRITE_DATA, 0u) << "an edit or a truncation would be allowed";
    EXPECT_NE(held & FILE_APPEND_DATA, 0u);
    ASSERT_FALSE(log.append("A5\r\n", Clock::now()));
    EXPECT_EQ(readBytes(path()), earlier + "A5\r\n");
}

#endif

// --- what the system's error codes say ---

struct CauseCase
{
    const char *name;
    long error;
    bool pathIsFolder; // Windows only: the name turned out to be a folder
    detail::AppendCause cause;
};

class AppendCauseOf : public ::testing::TestWithParam<CauseCase>
{
};

// Calls the mapping directly, so causes such as a full disk need not be brought about.
TEST_P(AppendCauseOf, NamesWhatHappened)
{
    const CauseCase &c = GetParam();
#ifdef _WIN32
    EXPECT_EQ(detail::causeOfWindowsError(static_cast<unsigned long>(c.error), c.pathIsFolder), c.cause);
#else
    EXPECT_EQ(detail::causeOfErrno(static_cast<int>(c.error)), c.cause);
#endif
}

using detail::AppendCause;

#ifdef _WIN32
// ERROR_ACCESS_DENIED appears twice because Windows also reports it when a folder is opened as a
// file; only the flag tells the two apart.
INSTANTIATE_TEST_SUITE_P(WindowsErrors, AppendCauseOf,
    ::testing::Values(
        CauseCase{"SharingViolation", ERROR_SHARING_VIOLATION, false, AppendCause::HeldByOtherProgram},
        CauseCase{"LockViolation", ERROR_LOCK_VIOLATION, false, AppendCause::HeldByOtherProgram},
        CauseCase{"AccessDenied", ERROR_ACCESS_DENIED, false, AppendCause::AccessDenied},
        CauseCase{"WriteProtected", ERROR_WRITE_PROTECT, false, AppendCause::AccessDenied},
        CauseCase{"PathIsAFolder", ERROR_ACCESS_DENIED, true, AppendCause::IsFolder},
        CauseCase{"DiskFull", ERROR_DISK_FULL, false, AppendCause::DiskFull},
        CauseCase{"HandleDiskFull", ERROR_HANDLE_DISK_FULL, false, AppendCause::DiskFull},
        CauseCase{"FileTooLarge", ERROR_FILE_TOO_LARGE, false, AppendCause::FileTooLarge},
        CauseCase{"PathNotFound", ERROR_PATH_NOT_FOUND, false, AppendCause::FolderMissing},
        CauseCase{"NetworkPathGone", ERROR_BAD_NETPATH, false, AppendCause::FolderMissing},
        CauseCase{"LinkCannotBeFollowed", ERROR_CANT_ACCESS_FILE, false, AppendCause::IsLink},
        CauseCase{"SomethingElse", ERROR_INVALID_FUNCTION, false, AppendCause::Other}),
    kit::tests::ParamName());
#else
// Here the code alone decides, with no folder flag, since opening a folder for writing has its own
// error, EISDIR. ELOOP is what an open with O_NOFOLLOW gives for a link, and ENXIO what a
// non-blocking open for writing gives for a FIFO nobody reads.
INSTANTIATE_TEST_SUITE_P(Errnos, AppendCauseOf,
    ::testing::Values(CauseCase{"LockHeld", EWOULDBLOCK, false, AppendCause::HeldByOtherProgram},
        CauseCase{"AccessDenied", EACCES, false, AppendCause::AccessDenied},
        CauseCase{"ReadOnlyDisk", EROFS, false, AppendCause::AccessDenied},
        CauseCase{"IsAFolder", EISDIR, false, AppendCause::IsFolder},
        CauseCase{"IsALink", ELOOP, false, AppendCause::IsLink},
        CauseCase{"FifoWithoutReader", ENXIO, false, AppendCause::NotRegularFile},
        CauseCase{"DiskFull", ENOSPC, false, AppendCause::DiskFull},
        CauseCase{"FileTooLarge", EFBIG, false, AppendCause::FileTooLarge},
        CauseCase{"FolderMissing", ENOENT, false, AppendCause::FolderMissing},
        CauseCase{"SomethingElse", EIO, false, AppendCause::Other}),
    kit::tests::ParamName());
#endif

} // namespace
} // namespace biotest
