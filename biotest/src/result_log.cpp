// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "biotest/result_log.h"

#include "append_failure_text.h"
#include "locked_append_parts.h"

#include "biotest/result_record.h"

#include <string>
#include <utility>

namespace biotest {

namespace {

// Appends results to the class log and turns each failure into a Russian message. open() tries the
// log before the test starts; append() opens it if need be, builds the record and hands the bytes
// to LogFile, which does the writing. Messages take their reason from detail::reasonOf(), and
// those of open() also carry advice for the teacher from teachersFix().
std::string messageFor(const std::filesystem::path &path, const detail::AppendFailure &failure)
{
    std::string message =
        "Не удалось записать результат в файл «" + path.u8string() + "»: " + detail::reasonOf(failure) + ".";
    if (!failure.fileRestored)
        message += " В конце файла могла остаться неполная запись.";
    return message;
}

// What the teacher can do about a log the test cannot append to.
std::string teachersFix(detail::AppendCause cause)
{
    // The phrases start in lower case and have no full stop, because openingMessageFor() sets them
    // between «Учителю: » and a closing stop. Other falls through to the general advice at the
    // end.
    switch (cause) {
    case detail::AppendCause::FolderMissing:
        return "проверьте, что папка теста есть и подключена, и строку folder= в файле настройки";
    case detail::AppendCause::IsFolder:
    case detail::AppendCause::NotRegularFile:
        return "уберите это из папки и положите на его место обычный пустой файл t2.txt";
    case detail::AppendCause::IsLink:
        return "удалите ссылку и положите на её место обычный пустой файл t2.txt";
    case detail::AppendCause::HeldByOtherProgram:
        return "закройте файл в той программе";
    case detail::AppendCause::AccessDenied:
        return "дайте ученикам право дописывать в этот файл (как — сказано в руководстве, раздел «Права на "
               "файлы теста»)";
    case detail::AppendCause::Replaced:
        return "не заменяйте и не сохраняйте t2.txt в редакторе, пока идут тесты: очищайте его";
    case detail::AppendCause::NotCreatable:
        return "создайте в папке пустой файл t2.txt, в который ученики могут дописывать (как — сказано в "
               "руководстве, раздел «Права на файлы теста»)";
    case detail::AppendCause::DiskFull:
        return "освободите место на диске";
    case detail::AppendCause::FileTooLarge:
        return "перенесите прежние результаты в другой файл и очистите этот";
    case detail::AppendCause::Other:
        break;
    }
    return "проверьте файл и права на него";
}

// A log found unusable before the test starts.
std::string openingMessageFor(const std::filesystem::path &path, const detail::AppendFailure &failure)
{
    return "Результат теста не удастся записать в файл «" + path.u8string()
        + "»: " + detail::reasonOf(failure)
        + ". Поэтому тест не начинается. Учителю: " + teachersFix(failure.cause) + ".";
}

} // namespace

// Only stores the path; the log itself is opened in open() or append().
ResultLog::ResultLog(std::filesystem::path path, std::chrono::milliseconds lockPatience)
    : m_path(std::move(path))
    , m_lockPatience(lockPatience)
    , m_file(std::make_unique<detail::LogFile>())
{
}

ResultLog::~ResultLog() = default;
ResultLog::ResultLog(ResultLog &&) noexcept = default;
ResultLog &ResultLog::operator=(ResultLog &&) noexcept = default;

Status ResultLog::open()
{
    // A value here means failure: LogFile::open() returns a reason, or nothing when it succeeds.
    if (const auto failure = m_file->open(m_path, detail::Clock::now() + m_lockPatience))
        return Status::failure(openingMessageFor(m_path, *failure));
    return Status::success();
}

Status ResultLog::append(std::string_view studentName, std::string_view className, std::uint8_t percentage,
    const std::function<void()> &besideTheRecord)
{
    // One deadline covers both steps, so opening and appending share the patience instead of each
    // having its own. With a patience of 3 seconds, an opening that takes 2 leaves 1 for the
    // append.
    const auto deadline = detail::Clock::now() + m_lockPatience;
    // Calling open() beforehand is therefore not required. A failure at this point is worded as a
    // failed write, since there is already a result to lose.
    if (!m_file->isOpen()) {
        if (const auto failure = m_file->open(m_path, deadline))
            return Status::failure(messageFor(m_path, *failure));
    }
    const std::string bytes = resultRecordBytes(studentName, className, percentage);
    // besideTheRecord is passed on as it is; this class does not call it itself.
    if (const auto failure = m_file->append(bytes, deadline, besideTheRecord))
        return Status::failure(messageFor(m_path, *failure));
    return Status::success();
}

} // namespace biotest
