// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "teacher/journal.h"

#include <system_error>
#include <utility>

namespace teacher {

namespace {

// Takes the path as UTF-8 whatever encoding the platform keeps paths in, because it is joined to
// message texts that are UTF-8 too.
std::string fileName(const std::filesystem::path &path)
{
    return "«" + path.u8string() + "»";
}

// Turns the reason a log could not be opened into a message that tells the teacher what to do. A
// missing file has two meanings, told apart by whether its folder exists: no folder means another
// one must be chosen, a folder without the log means that no pupil has finished yet.
std::string openFailure(const std::filesystem::path &path, biotest::ReadOpenProblem problem)
{
    const std::string file = "Журнал результатов " + fileName(path);
    switch (problem) {
    case biotest::ReadOpenProblem::NotFound: {
        // A folder that is not there is most often a network folder not mounted.
        std::error_code error;
        // The form with an error code does not throw for a file system error; a folder that cannot
        // be examined counts as missing.
        if (!std::filesystem::is_directory(path.parent_path(), error))
            return "Папка теста " + fileName(path.parent_path())
                + " недоступна: такой папки нет (или не подключена сетевая папка). Выберите другую папку.";
        return file + " ещё не создан: он появится, когда первый ученик закончит тест.";
    }
    case biotest::ReadOpenProblem::IsFolder:
        return file + " прочитать нельзя: это папка, а не файл.";
    case biotest::ReadOpenProblem::NotRegularFile:
        return file + " прочитать нельзя: это не обычный файл, а устройство, канал или ссылка на них.";
    case biotest::ReadOpenProblem::LinkLoop:
        return file + " не удаётся открыть: его путь ведёт по кругу символических ссылок.";
    // Both leave the switch for the message about access rights below. With no default case, a
    // compiler can warn when a new problem is added and not handled here.
    case biotest::ReadOpenProblem::IsLink: // the journal's links are followed
    case biotest::ReadOpenProblem::Unreadable:
        break;
    }
#ifdef _WIN32
    return file + " не удаётся открыть для чтения: нет права доступа.";
#else
    // In the installed folder the log is readable to the kit's group alone.
    return file
        + " не удаётся открыть для чтения: нет права доступа. Учётная запись учителя должна быть в группе "
          "frogkit (команда «sudo adduser ИМЯ frogkit», затем войти в систему заново).";
#endif
}

} // namespace

Journal::Journal(std::filesystem::path path)
    : m_file(std::move(path), kMaxBytes)
{
}

// Takes one look at the file, passes what was read to the parser and reports what happened. When
// change.more is set, the budget ran out before the end and the caller has to call again; until
// then the records are incomplete.
JournalChange Journal::refresh(std::uint64_t budget)
{
    // Asked before the look, which may itself change the answer.
    const bool seenBefore = m_file.seen();
    const FileLook look = m_file.look(
        budget,
        [this](std::uint64_t size) {
            // A reading from the start needs a fresh parser, or the records already held would be
            // there twice.
            m_parser = JournalParser();
            m_parser.reserveFor(size);
        },
        [this](std::string_view bytes) { m_parser.take(bytes); });
    JournalChange change;
    change.more = look.more;
    change.read = m_file.offset();
    change.size = look.size;
    switch (look.kind) {
    case FileLook::Kind::OpenFailed:
        // What was shown came from a file that is gone or unreadable now;
        // whatever comes under the name next came in during the lesson.
        if (seenBefore)
            m_parser = JournalParser();
        // Zero is a value here, unlike an empty m_recordsAtOpen: the count is settled, and the
        // assignment at the end of refresh() will not replace it with the records found later.
        if (look.problem == biotest::ReadOpenProblem::NotFound)
            m_recordsAtOpen = 0;
        change.kind = look.problem == biotest::ReadOpenProblem::NotFound ? JournalChange::Kind::Missing
                                                                         : JournalChange::Kind::Failed;
        change.message = openFailure(m_file.path(), look.problem);
        return change;
    case FileLook::Kind::TooLarge:
        // The size is given in whole megabytes, rounded down: 70000000 bytes are shown as 66. The
        // parser keeps what it had.
        change.kind = JournalChange::Kind::Failed;
        change.message = "Журнал результатов " + fileName() + " слишком велик ("
            + std::to_string(look.size / (1024 * 1024)) + " МБ): это не журнал теста. Выберите другую папку.";
        return change;
    case FileLook::Kind::Failed:
        // Only the state of the file is dropped; the records parsed before the failure stay.
        m_file.forget();
        change.kind = JournalChange::Kind::Failed;
        change.message = "Журнал результатов " + fileName() + " не удаётся прочитать.";
        return change;
    case FileLook::Kind::ReadWhole:
        change.kind = JournalChange::Kind::ReadWhole;
        // A first reading is expected and gets no message. The other reasons set one, and the test
        // below takes a message that is not empty as the sign that the log was read again.
        switch (look.reread) {
        case FileLook::Reread::First:
            break;
        case FileLook::Reread::Replaced:
            change.message = "Файл журнала заменён другим: журнал прочитан заново.";
            break;
        case FileLook::Reread::Shorter:
            change.message = "Файл журнала стал короче (его очистили или изменили): журнал прочитан заново.";
            break;
        case FileLook::Reread::ChangedInside:
            change.message = "Файл журнала изменён не в конце: журнал прочитан заново.";
            break;
        }
        // A log emptied or replaced while the journal was open starts the
        // lesson again: what it holds now was there before.
        if (!change.message.empty())
            m_recordsAtOpen.reset();
        break;
    case FileLook::Kind::Appended:
        change.kind = JournalChange::Kind::Appended;
        break;
    // Neither kind nor message is set, so the change keeps the kind it was created with.
    case FileLook::Kind::Unchanged:
        break;
    }
    // Fixed once, at the first look that reaches the end of the file, so that later records can be
    // told from those already there. A record still being written counts as there: 40 whole ones
    // and an unfinished one make 41.
    if (!m_recordsAtOpen && !look.more)
        m_recordsAtOpen = m_parser.records().size() + (m_parser.unfinishedRecord() ? 1 : 0);
    return change;
}

std::string Journal::fileName() const
{
    // The namespace has to be named: within the class, fileName means this method and hides the
    // free function.
    return teacher::fileName(m_file.path());
}

} // namespace teacher
