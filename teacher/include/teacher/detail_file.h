// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "teacher/detail_pairing.h"
#include "teacher/detail_reader.h"
#include "teacher/followed_file.h"

#include "biotest/detail_journal.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace teacher {

// The detail journal kept up to date while pupils append to it, read as the
// result log is (FollowedFile): a piece at a time, and only what was
// appended. Its lines are kept small, since a school's journal holds tens of
// thousands: the texts that repeat (computer, account, time zone, question
// set) once each, the name only as the pairing's key.
class DetailFile
{
public:
    struct Look
    {
        bool changed = false; // lines came, or went with a file read again
        bool readWhole = false; // read from its start
        bool more = false; // stopped at its budget
    };

    explicit DetailFile(std::filesystem::path path, std::uint64_t maxBytes = 64ull * 1024 * 1024);

    Look refresh(std::uint64_t budget = FollowedFile::kNoBudget);

    // Whether there is a detail journal that can be read.
    bool present() const noexcept { return m_present; }
    std::size_t size() const noexcept { return m_lines.size(); }
    // Lines that are no detail line (the header and the BOM are neither).
    std::size_t refusedLines() const noexcept { return m_refused; }

    PairingKey key(std::size_t line) const { return {m_lines[line].name, m_lines[line].percentage}; }
    // "YYYY-MM-DDTHH:MM:SS", the end of the run in the computer's local time.
    std::string_view localTime(std::size_t line) const;
    // The line as the journal wrote it, but for the name, which is empty.
    biotest::DetailRecord record(std::size_t line) const;

private:
    // 64 bytes.
    struct Line
    {
        std::uint64_t name = 0; // PairingKey::name
        std::uint32_t zone = 0; // the rest of the end's time: its offset
        std::uint32_t computer = 0;
        std::uint32_t account = 0;
        std::uint32_t fingerprint = 0;
        std::uint8_t percentage = 0;
        std::array<char, 19> localTime{};
        // Two answers a byte, four bits each: the option chosen (0..3) with
        // kRight added when it was right, or kNoAnswer.
        std::array<std::uint8_t, (biotest::kDetailJournalQuestions + 1) / 2> answers{};
    };
    static_assert(sizeof(Line) <= 64, "a line is kept in 64 bytes");
    static constexpr std::uint8_t kRight = 0x4;
    static constexpr std::uint8_t kNoAnswer = 0xF;

    void restart();
    void takeRow(std::vector<std::string> *cells);
    std::uint32_t textIndex(std::string text);

    FollowedFile m_file;
    CsvRowSplitter m_rows;
    bool m_present = false;
    bool m_firstRow = true;
    bool m_atStart = true; // nothing read yet: a byte order mark may come
    std::size_t m_refused = 0;
    std::vector<Line> m_lines;
    std::vector<std::string> m_texts;
    std::unordered_map<std::string, std::uint32_t> m_textIndex;
};

} // namespace teacher
