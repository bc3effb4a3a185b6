// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "teacher/question_checks.h"

#include "biotest/question_file.h"

#include "text/numeric_prefix.h"
#include "text/utf8.h"

#include <string_view>

namespace teacher {

namespace {

// Checks an edited question set and words its warnings for the teacher, each with a question
// number and a line number in the file, both counted from 1. questionWarnings() goes through
// prompts, options and the right-answer line of each question, then looks at the total length.
// misreadWarnings() runs the same checks and keeps those flagged as misread.
constexpr std::size_t kLines = biotest::QuestionFile::kLinesPerRecord;
constexpr std::size_t kQuoted = 40;

// Text of blanks alone gives an empty view. For "  ab " the first kept position is 2 and the last
// is 3, so the length is 2. The view points into the caller's text.
std::string_view trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Cuts by characters of UTF-8, not bytes, and adds the ellipsis only if something was cut.
std::string quoted(const std::string &text)
{
    const std::string start = kit::text::utf8Prefix(text, kQuoted);
    return "«" + start + (start.size() < text.size() ? "…" : "") + "»";
}

} // namespace

std::vector<QuestionWarning> questionWarnings(const QuestionSet &set)
{
    std::vector<QuestionWarning> warnings;
    const auto warn = [&warnings](
                          std::size_t question, std::size_t line, std::string message, bool misread = true) {
        warnings.push_back({question, line, std::move(message), misread});
    };
    for (std::size_t q = 0; q < set.questions.size(); ++q) {
        const EditedQuestion &question = set.questions[q];
        const std::size_t number = q + 1;
        const std::size_t first = q * kLines + 1;
        if (trimmed(question.prompt).empty())
            warn(number, first, "Вопрос " + std::to_string(number) + " пуст.");
        for (std::size_t o = 0; o < question.options.size(); ++o) {
            if (trimmed(question.options[o]).empty()) {
                warn(number, first + 1 + o,
                    "Вопрос " + std::to_string(number) + ": вариант " + std::to_string(o + 1) + " пуст"
                        + (question.rightOption() == o ? ", а он отмечен правильным." : "."));
                // An empty option is not compared further, so two empty ones are not also reported
                // as equal.
                continue;
            }
            for (std::size_t earlier = 0; earlier < o; ++earlier)
                if (trimmed(question.options[earlier]) == trimmed(question.options[o])) {
                    // Passed as not misread, so misreadWarnings() leaves equal options out.
                    warn(number, first + 1 + o,
                        "Вопрос " + std::to_string(number) + ": варианты " + std::to_string(earlier + 1)
                            + " и " + std::to_string(o + 1) + " одинаковы.",
                        false);
                    // One report per option is enough: three equal options give the pairs 1 and 2,
                    // then 1 and 3.
                    break;
                }
        }
        // A blank line is not reported here, only one with text that does not begin with a number.
        if (!trimmed(question.rightLine).empty() && !kit::text::leadingNumber(question.rightLine))
            warn(number, first + kLines - 1,
                "Вопрос " + std::to_string(number) + ": в строке номера правильного ответа стоит текст "
                    + quoted(question.rightLine)
                    + "; тест прочтёт его как 0. Возможно, выше пропущена строка или вставлена лишняя.");
    }
    const std::size_t read = biotest::QuestionFile::kRecordsPerRun * kLines;
    const std::size_t total = set.questions.size() * kLines + set.leftoverLines.size();
    if (total > read)
        warn(0, read + 1,
            "Строки " + std::to_string(read + 1) + "–" + std::to_string(total)
                + " тест не читает: он задаёт только " + std::to_string(biotest::QuestionFile::kRecordsPerRun)
                + " первых вопросов.");
    return warnings;
}

std::vector<QuestionWarning> misreadWarnings(const QuestionSet &set)
{
    std::vector<QuestionWarning> misread;
    // The temporary list lives until the loop ends, and its elements are not const, so they can be
    // moved out.
    for (QuestionWarning &warning : questionWarnings(set))
        if (warning.misread)
            misread.push_back(std::move(warning));
    return misread;
}

} // namespace teacher
