// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "teacher/question_facility.h"

#include "biotest/leading_lines.h"
#include "biotest/read_only_file.h"

#include "text/utf8.h"

#include <algorithm>

namespace teacher {

namespace {

// Works out how hard each question proved over a set of runs, and loads the texts and fingerprints
// of the questions asked. questionFacility() counts right and wrong answers and sorts the
// questions by share(). askedQuestions() splits the file's bytes twice: raw lines feed the
// fingerprints, and the lines from readLeadingLines() give the texts to show. The question count,
// kDetailJournalQuestions, sizes both results.
constexpr std::size_t kLinesUsed = 6 * biotest::kDetailJournalQuestions;
// Far more than 27 questions take: a larger file is not a question file.
constexpr std::uint64_t kMaxQuestionFileBytes = 16ull * 1024 * 1024;

// The first lines of the bytes as they stand, without their line ends.
std::vector<std::string_view> rawLines(std::string_view bytes, std::size_t count)
{
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    // Bytes that end with a line end add no empty line after it.
    while (lines.size() < count && start < bytes.size()) {
        const std::size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.push_back(bytes.substr(start));
            break;
        }
        lines.push_back(bytes.substr(start, end - start));
        // "\r\n" is one line end, and a lone "\r" or "\n" is one too: in "a\r\nb" the end is found
        // at 1 and the next line starts at 3.
        start = end + (bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n' ? 2 : 1);
    }
    return lines;
}

std::string fingerprintOf(const std::vector<std::string_view> &lines, bool dropByteOrderMark)
{
    biotest::QuestionFingerprint fingerprint;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string_view line = lines[i];
        if (i == 0 && dropByteOrderMark && line.substr(0, 3) == kit::text::kUtf8ByteOrderMark)
            line.remove_prefix(3);
        fingerprint.addLine(line);
    }
    return fingerprint.hex16();
}

} // namespace

// The pointers must not be null, and each run must hold an answer for every question counted.
std::vector<QuestionFacility> questionFacility(const std::vector<const biotest::DetailRecord *> &runs)
{
    std::vector<QuestionFacility> facility(biotest::kDetailJournalQuestions);
    // Four counters per question, one for each option, all starting at zero.
    std::vector<std::array<std::size_t, 4>> wrongChoices(biotest::kDetailJournalQuestions);
    for (std::size_t q = 0; q < facility.size(); ++q)
        facility[q].question = q + 1;
    for (const biotest::DetailRecord *run : runs) {
        for (std::size_t q = 0; q < facility.size(); ++q) {
            const biotest::AnswerGiven &answer = run->answers[q];
            ++facility[q].runs;
            if (answer.right)
                ++facility[q].right;
            else if (answer.chosen && *answer.chosen < 4)
                ++wrongChoices[q][*answer.chosen];
        }
    }
    for (std::size_t q = 0; q < facility.size(); ++q) {
        for (std::uint8_t option = 0; option < 4; ++option) {
            // Strictly greater, so the first of equal counts wins: 3, 5, 5, 0 gives option 1 with
            // 5.
            if (wrongChoices[q][option] > facility[q].commonWrongCount) {
                facility[q].commonWrong = option;
                facility[q].commonWrongCount = wrongChoices[q][option];
            }
        }
    }
    // The lowest share comes first; the stable sort keeps questions with equal shares in file
    // order.
    std::stable_sort(facility.begin(), facility.end(),
        [](const QuestionFacility &a, const QuestionFacility &b) { return a.share() < b.share(); });
    return facility;
}

std::optional<AskedQuestions> askedQuestions(const std::filesystem::path &questionFile)
{
    const std::optional<std::string> bytes = biotest::readWholeFile(questionFile, kMaxQuestionFileBytes);
    if (!bytes)
        return std::nullopt;
    // These are views into bytes, which must stay unchanged until the fingerprints are taken.
    const std::vector<std::string_view> raw = rawLines(*bytes, kLinesUsed);
    if (raw.size() < kLinesUsed)
        return std::nullopt;
    std::size_t offset = 0;
    const biotest::LeadingLines text = biotest::readLeadingLines(
        [&bytes, &offset](char *buffer, std::size_t size) -> std::optional<std::size_t> {
            // Hands out the next part of the bytes already read, and 0 once they are used up.
            const std::size_t n = std::min(size, bytes->size() - offset);
            std::copy_n(bytes->data() + offset, n, buffer);
            offset += n;
            return n;
        },
        kLinesUsed);
    if (text.lines.size() < kLinesUsed)
        return std::nullopt;
    AskedQuestions asked;
    for (std::size_t q = 0; q < biotest::kDetailJournalQuestions; ++q) {
        asked.prompts.push_back(text.lines[6 * q]);
        asked.options.push_back(
            {text.lines[6 * q + 1], text.lines[6 * q + 2], text.lines[6 * q + 3], text.lines[6 * q + 4]});
    }
    // One fingerprint takes the first line as it stands, the other without a byte order mark; they
    // are equal when the file has none.
    asked.fingerprints.push_back(fingerprintOf(raw, false));
    asked.fingerprints.push_back(fingerprintOf(raw, true));
    return asked;
}

// Options count from 0, so 0 gives "а" and 3 gives "г"; anything above gives "?".
std::string_view optionLetter(std::uint8_t option)
{
    static constexpr std::string_view kLetters[] = {"а", "б", "в", "г"};
    return option < 4 ? kLetters[option] : std::string_view("?");
}

} // namespace teacher
