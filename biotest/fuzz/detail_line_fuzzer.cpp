// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Any computer, account and pupil text, any answers: the detail journal's
// line must stay one line of 33 cells, valid UTF-8, that a spreadsheet
// reads back as the text given, with no cell it could take for a formula.

#include "biotest/detail_journal.h"

#include "../tests/csv_cells.h"
#include "fuzz_folder.h"

#include "text/utf8.h"

#include <cstdint>
#include <string>
#include <string_view>

using biotest::fuzz::require;

namespace {

bool startsLikeAFormula(std::string_view text)
{
    return !text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos;
}

void requireReadBack(std::string_view given, const std::string &cell)
{
    require(!startsLikeAFormula(cell));
    if (!kit::text::isValidUtf8(given))
        return;
    require(startsLikeAFormula(given) ? cell == "'" + std::string(given) : cell == given);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // The first 27 bytes give the answers; the rest, split at its first two
    // NUL bytes: computer, account, pupil and class.
    std::string_view input(reinterpret_cast<const char *>(data), size);
    if (input.size() < biotest::kDetailJournalQuestions)
        return 0;
    biotest::DetailRecord record;
    for (std::size_t i = 0; i < biotest::kDetailJournalQuestions; ++i) {
        const unsigned choice = static_cast<unsigned char>(input[i]) % 9; // 0: none, 1..4 wrong, 5..8 right
        if (choice != 0)
            record.answers[i] = {static_cast<std::uint8_t>((choice - 1) % 4), choice >= 5};
    }
    input.remove_prefix(biotest::kDetailJournalQuestions);
    const std::size_t first = input.find('\0');
    const std::size_t second = first == std::string_view::npos ? first : input.find('\0', first + 1);
    if (second == std::string_view::npos)
        return 0;
    record.computer = std::string(input.substr(0, first));
    record.account = std::string(input.substr(first + 1, second - first - 1));
    record.studentAndClass = std::string(input.substr(second + 1));
    record.finishedAt = "2027-01-03T23:45:10+03:00";
    record.fingerprint = "0ece1bee2d394c20";
    record.percentage = static_cast<std::uint8_t>(size % 101);

    const std::string line = biotest::detailLine(record);
    require(line.size() >= 2 && line.compare(line.size() - 2, 2, "\r\n") == 0);
    require(kit::text::isValidUtf8(line));
    const auto cells = biotest::tests::csvCells(std::string_view(line).substr(0, line.size() - 2));
    require(cells && cells->size() == biotest::kDetailJournalColumns);
    requireReadBack(record.computer, (*cells)[1]);
    requireReadBack(record.account, (*cells)[2]);
    requireReadBack(record.studentAndClass, (*cells)[3]);
    require((*cells)[4] == std::to_string(record.percentage));
    return 0;
}
