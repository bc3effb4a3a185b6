// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "teacher/question_file_writer.h"

#include "file_replace.h"

#include "biotest/question_file.h"

#include "text/cp1251.h"
#include "text/utf8.h"

#include <random>
#include <system_error>

namespace teacher {

namespace {

// Turns a question set into file bytes and lets the test's own reader judge them, either for a
// verdict alone or as a step of saving. Both ways write the bytes to a new file with a random name
// and open that with the reader, so the teacher's file is not touched while the answer is unknown.
// Saving then puts the checked file in place of the old one and keeps the old one as a backup.
// Problems come back as a status with a message.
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

void replaceAll(std::string &text, const std::string &from, const std::string &to)
{
    // The search goes on after the inserted text, so a replacement that contains the searched name
    // cannot loop for ever. An empty search text would match everywhere and is left out.
    for (auto at = text.find(from); !from.empty() && at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

} // namespace

std::string questionFileBytes(const QuestionSet &set)
{
    std::string utf8;
    for (const std::string &line : set.lines())
        utf8 += line + "\r\n";
    const std::string cp1251 = kit::text::utf8ToCp1251(utf8);
    // Windows-1251 is used only if the text survives the way there and back. One sign it lacks,
    // such as ≤, makes the whole file UTF-8 with a byte order mark.
    if (kit::text::cp1251ToUtf8(cp1251) == utf8)
        return cp1251;
    return std::string(kit::text::kUtf8ByteOrderMark) + utf8;
}

QuestionVerdict testVerdict(const QuestionSet &set, const std::filesystem::path &path)
{
    std::error_code error;
    const std::filesystem::path written =
        besideName(std::filesystem::temp_directory_path(error) / path.filename());
    if (const std::string failed = detail::writeNewFile(written, questionFileBytes(set), {}); !failed.empty())
        return {biotest::Status::failure("Вопросы не удаётся проверить: " + failed + "."), std::nullopt};
    biotest::QuestionFile check(written);
    const biotest::Status verdict = check.open();
    QuestionVerdict result{biotest::Status::success(), check.refusedLine()};
    // Closed before it is removed, because Windows may refuse to delete a file that is still open.
    check.close();
    std::filesystem::remove(written, error);
    if (!verdict) {
        std::string message = verdict.message();
        // The reader names the file it was given; the teacher should see the name of the question
        // file instead of the temporary one.
        replaceAll(message, fileName(written), fileName(path));
        result.status = biotest::Status::failure(message);
    }
    return result;
}

biotest::Status saveQuestions(const QuestionSet &set, const std::filesystem::path &path)
{
    const std::string failedSave = "Файл вопросов " + fileName(path) + " не сохранён: ";
    const std::filesystem::path written = besideName(path);
    std::error_code ignored;
    // On a first save there is no file to pass on, and the path stays empty.
    const std::filesystem::path like =
        std::filesystem::is_regular_file(path, ignored) ? path : std::filesystem::path();
    if (const std::string failed = detail::writeNewFile(written, questionFileBytes(set), like);
        !failed.empty())
        return biotest::Status::failure(failedSave + failed + ".");

    // The test's own reader has the last word on what it will accept.
    biotest::QuestionFile check(written);
    const biotest::Status verdict = check.open();
    // The reader must let go of the file before it is moved into place or removed.
    check.close();
    if (!verdict) {
        std::filesystem::remove(written, ignored);
        std::string message = verdict.message();
        replaceAll(message, fileName(written), fileName(path));
        return biotest::Status::failure("Тест не примет такие вопросы, поэтому они не сохранены. " + message);
    }

    // The extension is replaced, not added to: t1.txt is kept as t1.bak.
    const std::filesystem::path backup = std::filesystem::path(path).replace_extension(".bak");
    if (const std::string failed = detail::replaceWithBackup(path, written, backup); !failed.empty()) {
        std::filesystem::remove(written, ignored);
        return biotest::Status::failure(failedSave + failed + ".");
    }
    return biotest::Status::success();
}

} // namespace teacher
