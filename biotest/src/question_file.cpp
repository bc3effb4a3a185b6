#include "biotest/question_file.h"

#include "leading_lines.h"

#include "kit/text/numeric_prefix.h"
#include "kit/text/rounding.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>

namespace biotest {

namespace {

constexpr std::size_t kLinesPerRun = QuestionFile::kRecordsPerRun * QuestionFile::kLinesPerRecord;

std::string quoted(const std::string &text)
{
    return "«" + text + "»";
}

std::string fileName(const std::filesystem::path &path)
{
    return quoted(path.u8string());
}

// "Файл вопросов «t1.txt», вопрос 5, строка 30: " for the 0-based line index.
std::string placeOf(const std::filesystem::path &path, std::size_t lineIndex)
{
    const std::size_t record = lineIndex / QuestionFile::kLinesPerRecord + 1;
    return "Файл вопросов " + fileName(path) + ", вопрос " + std::to_string(record) + ", строка "
        + std::to_string(lineIndex + 1) + ": ";
}

// Reads the whole file into `bytes`, or says in Russian why it cannot.
Status readWholeFile(const std::filesystem::path &path, std::string &bytes)
{
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (status.type() == std::filesystem::file_type::not_found) {
        return Status::failure("Файл вопросов " + fileName(path) + " не найден.");
    }
    if (status.type() == std::filesystem::file_type::directory) {
        return Status::failure(
            "Файл вопросов " + fileName(path) + " прочитать нельзя: это папка, а не файл.");
    }

    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return Status::failure("Файл вопросов " + fileName(path) + " не удаётся открыть для чтения.");
    }
    std::ostringstream content;
    content << in.rdbuf();
    if (in.bad() || content.bad())
        return Status::failure("Файл вопросов " + fileName(path) + " не удаётся прочитать.");
    bytes = std::move(content).str();
    return Status::success();
}

} // namespace

QuestionFile::QuestionFile(std::filesystem::path path)
    : m_path(std::move(path))
{
}

Status QuestionFile::open()
{
    close();

    std::string bytes;
    if (Status read = readWholeFile(m_path, bytes); !read)
        return read;

    const std::vector<std::string> lines = detail::leadingLinesAsUtf8(bytes, kLinesPerRun);
    if (lines.size() < kLinesPerRun) {
        return Status::failure(placeOf(m_path, lines.size()) + "здесь файл кончается, а для теста нужно "
            + std::to_string(kRecordsPerRun) + " вопросов по " + std::to_string(kLinesPerRecord) + " строк.");
    }

    std::vector<QuestionRecord> records(kRecordsPerRun);
    for (std::size_t r = 0; r < kRecordsPerRun; ++r) {
        const std::size_t first = r * kLinesPerRecord;
        QuestionRecord &record = records[r];
        record.prompt = lines[first];
        for (std::size_t o = 0; o < record.options.size(); ++o)
            record.options[o] = lines[first + 1 + o];

        const std::size_t indexLine = first + kLinesPerRecord - 1;
        const auto rightIndex = kit::text::toUint8(kit::text::numericPrefix(lines[indexLine]));
        if (!rightIndex || static_cast<std::size_t>(*rightIndex) >= record.options.size()) {
            return Status::failure(placeOf(m_path, indexLine)
                + "номер правильного ответа должен быть от 0 до 3, а в файле записано "
                + quoted(lines[indexLine]) + ".");
        }
        record.rightIndex = *rightIndex;
    }

    m_records = std::move(records);
    m_next = 0;
    m_open = true;
    return Status::success();
}

QuestionRecord QuestionFile::readRecord()
{
    if (!m_open)
        throw std::logic_error("QuestionFile::readRecord: the question file is not open");
    if (m_next >= m_records.size())
        throw std::logic_error("QuestionFile::readRecord: all questions have been read");
    return m_records[m_next++];
}

void QuestionFile::close() noexcept
{
    m_open = false;
    m_records.clear();
}

} // namespace biotest
