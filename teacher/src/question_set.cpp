// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "teacher/question_set.h"

#include "biotest/leading_lines.h"
#include "biotest/question_file.h"
#include "biotest/read_only_file.h"

#include "text/numeric_prefix.h"
#include "text/rounding.h"

namespace teacher {

// Maps between the flat lines of a question file and the records being edited. loadQuestions takes
// the verdict of the test's own reader, then reads the lines by itself, so a file the test refuses
// can still be opened for editing. Whole groups of lines become questions and the remainder goes
// to leftoverLines; QuestionSet::lines joins them again in the same order. The line naming the
// right option stays as text and is interpreted only on request.
std::optional<std::size_t> EditedQuestion::rightOption() const
{
    const auto index = kit::text::toUint8(kit::text::numericPrefix(rightLine));
    if (!index || *index >= options.size())
        return std::nullopt;
    return *index;
}

void EditedQuestion::setRightOption(std::size_t option)
{
    // A line that already names this option keeps its exact text; one that names none compares
    // unequal and is replaced.
    if (rightOption() != option)
        rightLine = std::to_string(option);
}

std::vector<std::string> QuestionSet::lines() const
{
    std::vector<std::string> all;
    all.reserve(questions.size() * biotest::QuestionFile::kLinesPerRecord + leftoverLines.size());
    for (const EditedQuestion &question : questions) {
        all.push_back(question.prompt);
        all.insert(all.end(), question.options.begin(), question.options.end());
        all.push_back(question.rightLine);
    }
    all.insert(all.end(), leftoverLines.begin(), leftoverLines.end());
    return all;
}

LoadedQuestions loadQuestions(const std::filesystem::path &path)
{
    LoadedQuestions loaded;
    biotest::QuestionFile testReader(path);
    loaded.verdict = testReader.open();
    loaded.refusedLine = testReader.refusedLine();
    testReader.close();

    biotest::ReadOnlyFile file;
    if (const auto problem = file.open(path)) {
        // A missing file is begun anew; any other is left alone.
        loaded.editable = *problem == biotest::ReadOpenProblem::NotFound;
        return loaded;
    }
    biotest::LeadingLines read = biotest::readLeadingLines(
        [&file](char *buffer, std::size_t size) { return file.read(buffer, size); }, kMaxLines);
    // At CountReached the file may hold more than kMaxLines, and saving would lose the rest. In
    // all three cases the set stays empty and may not be edited.
    if (read.end == biotest::LinesEnd::NotText || read.end == biotest::LinesEnd::ReadFailed
        || read.end == biotest::LinesEnd::CountReached) {
        loaded.editable = false;
        return loaded;
    }
    for (const std::size_t line : read.cutLines)
        loaded.cutLines.push_back(line + 1);

    constexpr std::size_t kLines = biotest::QuestionFile::kLinesPerRecord;
    std::vector<std::string> &lines = read.lines;
    // With six lines to a record, 14 lines make two questions, and the last two lines are left
    // over.
    const std::size_t complete = lines.size() / kLines;
    for (std::size_t q = 0; q < complete; ++q) {
        EditedQuestion question;
        question.prompt = std::move(lines[q * kLines]);
        for (std::size_t o = 0; o < question.options.size(); ++o)
            question.options[o] = std::move(lines[q * kLines + 1 + o]);
        question.rightLine = std::move(lines[q * kLines + kLines - 1]);
        loaded.set.questions.push_back(std::move(question));
    }
    for (std::size_t i = complete * kLines; i < lines.size(); ++i)
        loaded.set.leftoverLines.push_back(std::move(lines[i]));
    return loaded;
}

} // namespace teacher
