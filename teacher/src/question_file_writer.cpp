// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "teacher/question_file_writer.h"

#include "file_replace.h"

#include "biotest/question_file.h"

#include <algorithm>
#include <cctype>
#include <ctime>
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

std::filesystem::path folderOf(const std::filesystem::path &path)
{
    return path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
}

// "2027-01-04_09-15-00": the local date and time in a backup's name, which
// sorts as the times do.
constexpr std::size_t kStampLength = 19;

std::string stampOf(std::time_t time)
{
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &time);
#else
    localtime_r(&time, &local);
#endif
    char stamp[kStampLength + 1];
    if (std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &local) != kStampLength)
        return "0000-00-00_00-00-00";
    return stamp;
}

bool isStamp(const std::string &text)
{
    const std::string shape = "dddd-dd-dd_dd-dd-dd";
    if (text.size() != shape.size())
        return false;
    for (std::size_t i = 0; i < shape.size(); ++i)
        if (shape[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(text[i])) : text[i] != shape[i])
            return false;
    return true;
}

// The scratch files of saves that were cut short: every ".t1.txt.*.new"
// beside the file, and the old backup scratch "t1.bak.new".
void removeLeftovers(const std::filesystem::path &path)
{
    const std::string prefix = "." + path.filename().u8string() + ".";
    const std::string oldBackupScratch =
        std::filesystem::path(path).replace_extension(".bak").filename().u8string() + ".new";
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folderOf(path), error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename().u8string();
        const bool scratch = name.size() > prefix.size() + 4 && name.compare(0, prefix.size(), prefix) == 0
            && name.compare(name.size() - 4, 4, ".new") == 0;
        if (scratch || name == oldBackupScratch)
            detail::removeLeftover(entry->path());
    }
}

// A copy of `bytes` as `target`, put in place in one step.
std::string writeCopy(
    const std::filesystem::path &path, const std::filesystem::path &target, const std::string &bytes)
{
    const std::filesystem::path scratch = besideName(path);
    if (std::string failed = detail::writeNewFile(scratch, bytes, detail::FileRights::TheClass);
        !failed.empty())
        return failed;
    if (std::string failed = detail::replaceFile(scratch, target); !failed.empty()) {
        std::error_code ignored;
        std::filesystem::remove(scratch, ignored);
        return failed;
    }
    return "";
}

// The old file as t1.bak, and as a backup named by the time of this save:
// one a second at most, and none when the newest one holds the same bytes.
std::string keepBackups(const std::filesystem::path &path, const std::string &old, std::time_t now)
{
    if (std::string failed = writeCopy(path, std::filesystem::path(path).replace_extension(".bak"), old);
        !failed.empty())
        return failed;
    const std::filesystem::path dated =
        folderOf(path) / std::filesystem::u8path(path.stem().u8string() + "." + stampOf(now) + ".bak");
    const std::vector<std::filesystem::path> earlier = datedBackups(path);
    std::error_code ignored;
    if (std::filesystem::exists(std::filesystem::symlink_status(dated, ignored))
        || (!earlier.empty() && detail::readRegularFile(earlier.back()) == old))
        return "";
    return writeCopy(path, dated, old);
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
    if (const std::string failed =
            detail::writeNewFile(written, encoded.bytes, detail::FileRights::OwnerOnly);
        !failed.empty())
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

std::vector<std::filesystem::path> datedBackups(const std::filesystem::path &path)
{
    const std::string stem = path.stem().u8string() + ".";
    std::vector<std::filesystem::path> found;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folderOf(path), error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename().u8string();
        if (name.size() == stem.size() + kStampLength + 4 && name.compare(0, stem.size(), stem) == 0
            && name.compare(name.size() - 4, 4, ".bak") == 0
            && isStamp(name.substr(stem.size(), kStampLength)))
            found.push_back(entry->path());
    }
    std::sort(found.begin(), found.end());
    return found;
}

biotest::Status saveQuestions(const QuestionSet &set, const std::filesystem::path &path, std::time_t now)
{
    const std::string failedSave = "Файл вопросов " + fileName(path) + " не сохранён: ";
    const std::vector<std::string> lines = set.lines();
    const QuestionFileBytes encoded = encodeQuestionLines(lines);
    if (encoded.lost)
        return biotest::Status::failure("Вопросы не сохранены. " + encoded.lost->message);

    const detail::FolderLock lock(folderOf(path));
    if (lock.held())
        removeLeftovers(path);
    const std::filesystem::path written = besideName(path);
    std::error_code ignored;
    if (const std::string failed = detail::writeNewFile(written, encoded.bytes, detail::FileRights::TheClass);
        !failed.empty())
        return biotest::Status::failure(failedSave + failed + ".");

    // What reached the disk is read back as the test reads it, every line.
    if (const auto changed = firstChangedLine(lines, detail::readRegularFile(written).value_or(""))) {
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

    // The old file is copied to its backups, never linked: a backup is a file
    // of its own, whatever happens to the live one. A link in its place is
    // not followed: it is replaced, and what it pointed at is left alone.
    if (const std::optional<std::string> old = detail::readRegularFile(path))
        if (const std::string failed = keepBackups(path, *old, now); !failed.empty()) {
            std::filesystem::remove(written, ignored);
            return biotest::Status::failure(
                failedSave + "не удаётся сохранить копию прежнего файла: " + failed + ".");
        }
    if (const std::string failed = detail::replaceFile(written, path); !failed.empty()) {
        std::filesystem::remove(written, ignored);
        return biotest::Status::failure(failedSave + failed + ".");
    }
    const std::vector<std::filesystem::path> dated = datedBackups(path);
    for (std::size_t i = 0; i + kDatedBackups < dated.size(); ++i)
        std::filesystem::remove(dated[i], ignored);
    return biotest::Status::success();
}

} // namespace teacher
