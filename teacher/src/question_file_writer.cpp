// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "teacher/question_file_writer.h"

#include "file_replace.h"

#include "biotest/question_file.h"

#include <fstream>
#include <iterator>
#include <random>
#include <system_error>

namespace teacher {

namespace {

std::string fileName(const std::filesystem::path &path)
{
    return "«" + path.u8string() + "»";
}

// A name beside `path` that no other file has, for the new version.
std::filesystem::path besideName(const std::filesystem::path &path)
{
    std::random_device entropy;
    return path.parent_path()
        / std::filesystem::u8path(
            "." + path.filename().u8string() + "." + std::to_string(entropy()) + ".new");
}

std::string fileBytes(const std::filesystem::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void replaceAll(std::string &text, const std::string &from, const std::string &to)
{
    for (auto at = text.find(from); !from.empty() && at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

} // namespace

QuestionFileBytes questionFileBytes(const QuestionSet &set)
{
    return encodeQuestionLines(set.lines());
}

QuestionVerdict testVerdict(const QuestionSet &set, const std::filesystem::path &path)
{
    const QuestionFileBytes encoded = questionFileBytes(set);
    if (encoded.lost)
        return {biotest::Status::failure(encoded.lost->message), encoded.lost->line, true};
    std::error_code error;
    const std::filesystem::path written =
        besideName(std::filesystem::temp_directory_path(error) / path.filename());
    if (const std::string failed = detail::writeNewFile(written, encoded.bytes, {}); !failed.empty())
        return {biotest::Status::failure("Вопросы не удаётся проверить: " + failed + "."), std::nullopt};
    biotest::QuestionFile check(written);
    const biotest::Status verdict = check.open();
    QuestionVerdict result{biotest::Status::success(), check.refusedLine()};
    check.close();
    std::filesystem::remove(written, error);
    if (!verdict) {
        std::string message = verdict.message();
        replaceAll(message, fileName(written), fileName(path));
        result.status = biotest::Status::failure(message);
    }
    return result;
}

biotest::Status saveQuestions(const QuestionSet &set, const std::filesystem::path &path)
{
    const std::string failedSave = "Файл вопросов " + fileName(path) + " не сохранён: ";
    const std::vector<std::string> lines = set.lines();
    const QuestionFileBytes encoded = encodeQuestionLines(lines);
    if (encoded.lost)
        return biotest::Status::failure("Вопросы не сохранены. " + encoded.lost->message);
    const std::filesystem::path written = besideName(path);
    std::error_code ignored;
    const std::filesystem::path like =
        std::filesystem::is_regular_file(path, ignored) ? path : std::filesystem::path();
    if (const std::string failed = detail::writeNewFile(written, encoded.bytes, like); !failed.empty())
        return biotest::Status::failure(failedSave + failed + ".");

    // What reached the disk is read back as the test reads it, every line.
    if (const auto changed = firstChangedLine(lines, fileBytes(written))) {
        std::filesystem::remove(written, ignored);
        return biotest::Status::failure(failedSave + "строка " + std::to_string(*changed)
            + " записанного файла читается не так, как задана. Попробуйте сохранить ещё раз.");
    }

    // The test's own reader has the last word on what it will accept.
    biotest::QuestionFile check(written);
    const biotest::Status verdict = check.open();
    check.close();
    if (!verdict) {
        std::filesystem::remove(written, ignored);
        std::string message = verdict.message();
        replaceAll(message, fileName(written), fileName(path));
        return biotest::Status::failure("Тест не примет такие вопросы, поэтому они не сохранены. " + message);
    }

    const std::filesystem::path backup = std::filesystem::path(path).replace_extension(".bak");
    if (const std::string failed = detail::replaceWithBackup(path, written, backup); !failed.empty()) {
        std::filesystem::remove(written, ignored);
        return biotest::Status::failure(failedSave + failed + ".");
    }
    return biotest::Status::success();
}

} // namespace teacher
