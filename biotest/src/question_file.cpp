// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "biotest/question_file.h"

#include "biotest/detail_journal.h"
#include "biotest/leading_lines.h"
#include "biotest/read_only_file.h"

#include "text/numeric_prefix.h"
#include "text/rounding.h"
#include "text/utf8.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

namespace biotest {

namespace {

// Loads the questions into memory in one go and then hands them out one at a time. open() takes
// the leading lines of the file, checks them, turns each group of kLinesPerRecord lines into a
// record and fills the fingerprint and the list of cut lines; readRecord() then walks through
// m_records by m_next. openAhead() can do the opening early, and the next open() uses up what it
// left. The free functions build the Russian messages: they take 0-based line indexes, while the
// texts show numbers counted from 1.
constexpr std::size_t kLinesPerRun = QuestionFile::kRecordsPerRun * QuestionFile::kLinesPerRecord;

// A line quoted in a message shows this many characters at most, so that a
// message stays short whatever the line holds.
constexpr std::size_t kQuotedCharacters = 40;

// The cut lines a notice names one by one; the others it counts.
constexpr std::size_t kCutLinesListed = 3;

std::string quoted(const std::string &text)
{
    return "«" + text + "»";
}

// The start of a line, marked «…» when there is more of it.
std::string quotedStart(const std::string &text)
{
    const std::string start = kit::text::utf8Prefix(text, kQuotedCharacters);
    // A prefix with fewer bytes than the text means that something was left out, so comparing
    // sizes is enough.
    return quoted(start.size() < text.size() ? start + "…" : start);
}

std::string fileName(const std::filesystem::path &path)
{
    return quoted(path.u8string());
}

// Takes a 0-based line and gives a 1-based question. At six lines per record, index 29 gives 29 /
// 6 + 1 = 5, and index 30 begins question 6.
std::size_t questionOf(std::size_t lineIndex)
{
    return lineIndex / QuestionFile::kLinesPerRecord + 1;
}

// "Файл вопросов «t1.txt», вопрос 5, строка 30: " for the 0-based line index.
std::string placeOf(const std::filesystem::path &path, std::size_t lineIndex)
{
    return "Файл вопросов " + fileName(path) + ", вопрос " + std::to_string(questionOf(lineIndex))
        + ", строка " + std::to_string(lineIndex + 1) + ": ";
}

// Unreadable leaves the switch for the general sentence at the end. There is no default label, so
// a compiler that checks enum switches can point out a value added later.
std::string openFailure(const std::filesystem::path &path, ReadOpenProblem problem)
{
    const std::string file = "Файл вопросов " + fileName(path);
    switch (problem) {
    case ReadOpenProblem::NotFound:
        return file + " не найден.";
    case ReadOpenProblem::IsFolder:
        return file + " прочитать нельзя: это папка, а не файл.";
    case ReadOpenProblem::NotRegularFile:
        return file
            + " прочитать нельзя: это не обычный файл, а устройство, канал или ссылка на них. "
              "Положите на его место текстовый файл с вопросами.";
    case ReadOpenProblem::LinkLoop:
        return file + " не удаётся открыть: его путь ведёт по кругу символических ссылок.";
    case ReadOpenProblem::IsLink:
        return file
            + " не открыт: под этим именем лежит ссылка на другой файл, а в папке класса тест открывает "
              "только "
              "сами файлы. Положите на место ссылки файл с вопросами.";
    case ReadOpenProblem::Unreadable:
        break;
    }
    return file + " не удаётся открыть для чтения.";
}

// A right-option line that holds text but no number is where the lines of
// a file slip out of step when a line is left out or added above it: the
// first such line tells a teacher where to look. Empty lines are left out,
// since an empty line is a plain way of writing 0.
std::string slipHint(const std::vector<std::string> &lines, std::size_t before)
{
    // The right-option line is the last of its record, so the indexes visited are 5, 11, 17 and so
    // on. The bound is exclusive: when open() refuses a right-option line it passes that line's
    // index, which keeps the line it has just quoted out of the hint.
    for (std::size_t i = QuestionFile::kLinesPerRecord - 1; i < before; i += QuestionFile::kLinesPerRecord) {
        const std::string &line = lines[i];
        if (line.find_first_not_of(" \t") == std::string::npos || kit::text::leadingNumber(line))
            continue;
        return " Строка " + std::to_string(i + 1) + ", где должен стоять номер правильного ответа на вопрос "
            + std::to_string(questionOf(i)) + ", — не число: " + quotedStart(line)
            + ". Возможно, выше неё пропущена строка или вставлена лишняя.";
    }
    return "";
}

} // namespace

QuestionFile::QuestionFile(std::filesystem::path path)
    : m_path(std::move(path))
{
}

// std::unique_ptr needs the complete ReadOnlyFile type to destroy it, and its header is included
// here.
QuestionFile::~QuestionFile() = default;
QuestionFile::QuestionFile(QuestionFile &&) noexcept = default;
QuestionFile &QuestionFile::operator=(QuestionFile &&) noexcept = default;

// Reads no lines, only opens the file and keeps the outcome for the next open(). m_ahead stays set
// even when opening fails: that tells open() to report m_aheadProblem instead of trying again.
bool QuestionFile::openAhead(bool followLinks)
{
    m_ahead = std::make_unique<ReadOnlyFile>();
    m_aheadProblem = m_ahead->open(m_path, followLinks);
    return !m_aheadProblem;
}

// m_refusedLine gets a value only when the failure belongs to a particular line; a file that
// cannot be opened or read leaves it empty.
Status QuestionFile::open()
{
    close();
    m_refusedLine.reset();

    LeadingLines read;
    {
        // The file opened ahead is used once; a later open() opens it anew.
        std::unique_ptr<ReadOnlyFile> ahead = std::move(m_ahead);
        // Copied and reset before the first return, so that an old outcome cannot be taken for
        // that of a later open().
        const std::optional<ReadOpenProblem> aheadProblem = m_aheadProblem;
        m_aheadProblem.reset();
        ReadOnlyFile opened;
        // Both possible files live in this block, so the file is closed as soon as the lines are
        // read, before they are checked.
        ReadOnlyFile &file = ahead ? *ahead : opened;
        if (const auto problem = ahead ? aheadProblem : opened.open(m_path))
            return Status::failure(openFailure(m_path, *problem));
        read = readLeadingLines(
            [&file](char *buffer, std::size_t size) { return file.read(buffer, size); }, kLinesPerRun);
    }
    const std::vector<std::string> &lines = read.lines;

    // Only CountReached goes on past the switch. The loops below index lines without further
    // checks and rely on that.
    switch (read.end) {
    case LinesEnd::CountReached:
        break;
    case LinesEnd::FileEnded:
        m_refusedLine = lines.size() + 1;
        return Status::failure(placeOf(m_path, lines.size()) + "здесь файл кончается, а для теста нужно "
            + std::to_string(kRecordsPerRun) + " вопросов по " + std::to_string(kLinesPerRecord) + " строк."
            + slipHint(lines, lines.size()));
    case LinesEnd::NotText:
        m_refusedLine = lines.size() + 1;
        return Status::failure(placeOf(m_path, lines.size())
            + "в строке есть служебные знаки, которых в обычном тексте не бывает: похоже, файл "
              "сохранён не как простой текст (например, это документ Word) или в кодировке, которую "
              "тест не читает. Откройте его в Блокноте, выберите «Сохранить как» и сохраните с "
              "кодировкой ANSI или UTF-8.");
    case LinesEnd::ReadFailed:
        return Status::failure("Файл вопросов " + fileName(m_path) + " не удаётся прочитать.");
    }

    // Filled locally and moved into m_records once every record has passed, so a bad record
    // halfway leaves no partial set behind.
    std::vector<QuestionRecord> records(kRecordsPerRun);
    for (std::size_t r = 0; r < kRecordsPerRun; ++r) {
        const std::size_t first = r * kLinesPerRecord;
        QuestionRecord &record = records[r];
        record.prompt = lines[first];
        for (std::size_t o = 0; o < record.options.size(); ++o)
            record.options[o] = lines[first + 1 + o];

        const std::size_t indexLine = first + kLinesPerRecord - 1;
        const auto rightIndex = kit::text::toUint8(kit::text::numericPrefix(lines[indexLine]));
        // The value is tested before it is used, then held below the number of options: 3 passes,
        // 4 is refused. A stored rightIndex is therefore a valid index into options.
        if (!rightIndex || static_cast<std::size_t>(*rightIndex) >= record.options.size()) {
            m_refusedLine = indexLine + 1;
            return Status::failure(placeOf(m_path, indexLine)
                + "номер правильного ответа должен быть от 0 до 3, а в файле записано "
                + quotedStart(lines[indexLine]) + "." + slipHint(lines, indexLine));
        }
        record.rightIndex = *rightIndex;
    }

    // The start kept here is already shortened, so cutLinesNotice() adds «…» to it without looking
    // at its length.
    for (const std::size_t line : read.cutLines)
        m_cutLines.push_back(
            {questionOf(line), line + 1, kit::text::utf8Prefix(lines[line], kQuotedCharacters)});
    QuestionFingerprint fingerprint;
    for (const std::string &raw : read.rawLines)
        fingerprint.addLine(raw);
    m_fingerprint = fingerprint.hex16();
    m_records = std::move(records);
    m_next = 0;
    m_open = true;
    return Status::success();
}

// Reading without a successful open(), or past the last question, is an error of the caller and
// throws instead of returning a Status. The record is returned as a copy, and only open() goes
// back to the first one.
QuestionRecord QuestionFile::readRecord()
{
    if (!m_open)
        throw std::logic_error("QuestionFile::readRecord: the question file is not open");
    if (m_next >= m_records.size())
        throw std::logic_error("QuestionFile::readRecord: all questions have been read");
    return m_records[m_next++];
}

std::string QuestionFile::cutLinesNotice() const
{
    if (m_cutLines.empty())
        return "";
    const std::string limit = std::to_string(kMaxLineCharacters) + " знаков";
    const auto place = [](const CutLine &cut) {
        return "строка " + std::to_string(cut.line) + " (вопрос " + std::to_string(cut.question) + ")";
    };
    const std::string file = "В файле вопросов " + fileName(m_path);
    if (m_cutLines.size() == 1) {
        const CutLine &cut = m_cutLines.front();
        return file + " " + place(cut) + " длиннее " + limit + ": " + quoted(cut.start + "…")
            + ". В тесте будут показаны только первые " + limit + "; сократите строку.";
    }
    std::string notice = file + " есть строки длиннее " + limit + ":";
    // With five cut lines, three are named and the rest become «и ещё 2».
    const std::size_t listed = std::min(m_cutLines.size(), kCutLinesListed);
    for (std::size_t i = 0; i < listed; ++i)
        notice += "\n" + place(m_cutLines[i]) + ": " + quoted(m_cutLines[i].start + "…") + ";";
    if (listed < m_cutLines.size())
        notice += "\nи ещё " + std::to_string(m_cutLines.size() - listed) + ";";
    // At least one line has been listed, so the text ends in a semicolon here. That is a single
    // byte in UTF-8, and replacing it cannot damage a Cyrillic letter.
    notice.back() = '.';
    return notice + "\nВ тесте будут показаны только первые " + limit
        + " каждой из них; сократите эти строки.";
}

// Leaves m_ahead alone, which open() relies on: it calls close() first and only then takes the
// file opened ahead.
void QuestionFile::close() noexcept
{
    m_open = false;
    m_records.clear();
    m_cutLines.clear();
}

} // namespace biotest
