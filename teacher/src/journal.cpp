// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "teacher/journal.h"

#include "biotest/read_only_file.h"

#include <system_error>
#include <utility>

namespace teacher {

namespace {

constexpr std::size_t kChunkSize = 64 * 1024;
constexpr std::size_t kLastBytesKept = 64;

std::string fileName(const std::filesystem::path &path)
{
    return "«" + path.u8string() + "»";
}

std::string openFailure(const std::filesystem::path &path, biotest::ReadOpenProblem problem)
{
    const std::string file = "Журнал результатов " + fileName(path);
    switch (problem) {
    case biotest::ReadOpenProblem::NotFound: {
        // A folder that is not there is most often a network folder not mounted.
        std::error_code error;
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
    : m_path(std::move(path))
{
}

void Journal::forget()
{
    m_parser = JournalParser();
    m_offset = 0;
    m_lastBytes.clear();
    m_seenFile = false;
}

JournalChange Journal::readFromStart(std::string message)
{
    forget();
    // A log emptied or replaced while the journal was open starts the
    // lesson again: what it holds now was there before.
    if (!message.empty())
        m_recordsAtOpen.reset();
    return {JournalChange::Kind::ReadWhole, std::move(message)};
}

JournalChange Journal::unreadable() const
{
    return {JournalChange::Kind::Failed, "Журнал результатов " + fileName(m_path) + " не удаётся прочитать."};
}

std::optional<JournalChange> Journal::compareWithLastLook(
    biotest::ReadOnlyFile &file, const biotest::OpenFileState &state)
{
    if (!m_seenFile)
        return readFromStart("");
    if (state.volume != m_volume || state.index != m_index)
        return readFromStart("Файл журнала заменён другим: журнал прочитан заново.");
    if (state.size < m_offset)
        return readFromStart("Файл журнала стал короче (его очистили или изменили): журнал прочитан заново.");
    if (m_lastBytes.empty())
        return JournalChange();
    std::string again(m_lastBytes.size(), '\0');
    std::optional<std::size_t> got;
    if (file.seek(m_offset - m_lastBytes.size()))
        got = file.read(again.data(), again.size());
    if (got && *got == again.size() && again == m_lastBytes)
        return JournalChange();
    if (!file.seek(0))
        return std::nullopt;
    return readFromStart("Файл журнала изменён не в конце: журнал прочитан заново.");
}

std::optional<bool> Journal::readOn(biotest::ReadOnlyFile &file)
{
    std::string chunk(kChunkSize, '\0');
    bool grew = false;
    while (m_offset < kMaxBytes) {
        const auto got = file.read(chunk.data(), chunk.size());
        if (!got)
            return std::nullopt;
        if (*got == 0)
            break;
        const std::string_view piece(chunk.data(), *got);
        m_parser.take(piece);
        m_offset += *got;
        grew = true;
        keepLastBytes(piece);
    }
    return grew;
}

void Journal::keepLastBytes(std::string_view piece)
{
    if (piece.size() >= kLastBytesKept) {
        m_lastBytes.assign(piece.substr(piece.size() - kLastBytesKept));
        return;
    }
    m_lastBytes += piece;
    if (m_lastBytes.size() > kLastBytesKept)
        m_lastBytes.erase(0, m_lastBytes.size() - kLastBytesKept);
}

JournalChange Journal::refresh()
{
    biotest::ReadOnlyFile file;
    if (const auto problem = file.open(m_path)) {
        // What was shown came from a file that is gone or unreadable now;
        // whatever comes under the name next came in during the lesson.
        if (m_seenFile)
            forget();
        if (*problem == biotest::ReadOpenProblem::NotFound)
            m_recordsAtOpen = 0;
        const bool missing = *problem == biotest::ReadOpenProblem::NotFound;
        return {missing ? JournalChange::Kind::Missing : JournalChange::Kind::Failed,
            openFailure(m_path, *problem)};
    }
    const auto state = file.state();
    if (!state)
        return unreadable();
    if (state->size > kMaxBytes)
        return {JournalChange::Kind::Failed,
            "Журнал результатов " + fileName(m_path) + " слишком велик ("
                + std::to_string(state->size / (1024 * 1024))
                + " МБ): это не журнал теста. Выберите другую папку."};

    std::optional<JournalChange> change = compareWithLastLook(file, *state);
    if (!change)
        return unreadable();
    m_seenFile = true;
    m_volume = state->volume;
    m_index = state->index;
    const std::optional<bool> grew = readOn(file);
    if (!grew)
        return unreadable();
    if (!m_recordsAtOpen)
        m_recordsAtOpen = m_parser.records().size() + (m_parser.unfinishedRecord() ? 1 : 0);
    if (change->kind == JournalChange::Kind::Unchanged && *grew)
        change->kind = JournalChange::Kind::Appended;
    return *change;
}

} // namespace teacher
