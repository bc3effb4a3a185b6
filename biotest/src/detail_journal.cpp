// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "biotest/detail_journal.h"

#include "append_failure_text.h"
#include "locked_append_parts.h"

#include "text/utf8.h"

#include <string>
#include <utility>

namespace biotest {

namespace {

// Appends records to the answer journal, one line each, and words its failures in Russian. The
// constructor opens nothing: open() tries the file early, and append() opens it itself when it is
// not open, so a failed open() does not rule out a later append. A failure in open() yields advice
// for the teacher, one in append() a plain report; both take the reason from detail::reasonOf().
std::string startOfNewJournal()
{
    // The mark comes first in the file because spreadsheets commonly take a text without it for
    // one in the system's old code page, which garbles Cyrillic.
    std::string start(kit::text::kUtf8ByteOrderMark);
    start += kDetailJournalHeader;
    start += "\r\n";
    return start;
}

std::string quotedPath(const std::filesystem::path &path)
{
    // u8string() gives UTF-8 on every platform, like the literals around it; string() would give
    // the narrow system encoding on Windows.
    return "«" + path.u8string() + "»";
}

std::string messageFor(const std::filesystem::path &path, const detail::AppendFailure &failure)
{
    std::string message = "Не удалось записать строку в журнал ответов " + quotedPath(path) + ": "
        + detail::reasonOf(failure) + ".";
    // Added only when the failure says the file was not put back as it was, since part of the line
    // may then still stand at its end.
    if (!failure.fileRestored)
        message += " В конце журнала ответов могла остаться неполная строка.";
    return message;
}

// What the teacher can do about a journal the test cannot append to.
std::string teachersFix(detail::AppendCause cause)
{
    const std::string name = kDetailJournalName;
    switch (cause) {
    case detail::AppendCause::FolderMissing:
        return "проверьте, что папка теста есть и подключена";
    case detail::AppendCause::IsFolder:
    case detail::AppendCause::NotRegularFile:
        return "уберите это из папки: файл " + name + " будет создан заново";
    case detail::AppendCause::IsLink:
        return "удалите ссылку: файл " + name + " будет создан заново";
    case detail::AppendCause::HeldByOtherProgram:
        return "закройте файл в той программе";
    // These three share one piece of advice because each comes down to a missing right to the file
    // or its folder.
    case detail::AppendCause::AccessDenied:
    case detail::AppendCause::NotCreatable:
    case detail::AppendCause::Replaced:
        return "дайте на файл " + name
            + " те же права, что на t2.txt (как — сказано в руководстве, раздел "
              "«Права на файлы теста»)";
    case detail::AppendCause::DiskFull:
        return "освободите место на диске";
    case detail::AppendCause::FileTooLarge:
        return "перенесите прежние строки в другой файл и очистите этот";
    case detail::AppendCause::Other:
        break;
    }
    return "проверьте файл и права на него";
}

// A journal found unusable at start-up: the test goes on, its results
// reach t2.txt alone.
std::string openingMessageFor(const std::filesystem::path &path, const detail::AppendFailure &failure)
{
    // Both inserted texts come without a full stop, which is added here; a new text in
    // teachersFix() must keep to that.
    return "Журнал ответов " + quotedPath(path) + " не удастся дописать: " + detail::reasonOf(failure)
        + ". Результаты будут записываться только в t2.txt. Учителю: " + teachersFix(failure.cause) + ".";
}

} // namespace

DetailJournal::DetailJournal(std::filesystem::path path, std::chrono::milliseconds lockPatience)
    : m_path(std::move(path))
    , m_lockPatience(lockPatience)
    , m_file(std::make_unique<detail::LogFile>())
{
    m_file->setStartOfEmptyFile(startOfNewJournal());
}

// Destroying or replacing m_file needs the complete detail::LogFile, so these members are
// defaulted here. A moved-from journal has a null m_file and must not be opened or appended to.
DetailJournal::~DetailJournal() = default;
DetailJournal::DetailJournal(DetailJournal &&) noexcept = default;
DetailJournal &DetailJournal::operator=(DetailJournal &&) noexcept = default;

Status DetailJournal::open()
{
    if (const auto failure = m_file->open(m_path, detail::Clock::now() + m_lockPatience))
        return Status::failure(openingMessageFor(m_path, *failure));
    return Status::success();
}

Status DetailJournal::append(const DetailRecord &record)
{
    const std::string line = detailLine(record); // a bad record throws before the file is touched
    // One deadline covers both opening and appending: with a patience of 5 seconds, an open that
    // takes 3 leaves 2 for the append.
    const auto deadline = detail::Clock::now() + m_lockPatience;
    if (!m_file->isOpen()) {
        if (const auto failure = m_file->open(m_path, deadline))
            return Status::failure(messageFor(m_path, *failure));
    }
    if (const auto failure = m_file->append(line, deadline))
        return Status::failure(messageFor(m_path, *failure));
    return Status::success();
}

} // namespace biotest
