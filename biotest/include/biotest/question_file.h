// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "biotest/question_record.h"
#include "biotest/status.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace biotest {

class ReadOnlyFile;
enum class ReadOpenProblem;

// The question file: six lines per question (the question, four options,
// the number of the right option), of which the first 27 questions are used.
//
// open() reads the file and checks all 27 records before the first one is
// handed out, so a bad file is refused at the start of the test instead of
// in the middle of it. The operating-system file is closed as soon as the
// records are in memory; close() then only ends the reading. Reading stops
// at the end of the 27th record (the file is read in pieces of 64 KB), so
// whatever follows costs nothing, however large the file.
//
// Encoding: UTF-16 with a byte order mark (Notepad's "Unicode"), or else
// line by line UTF-8 where a line is valid UTF-8 and Windows-1251 where it
// is not (a UTF-8 byte order mark is dropped). Lines end with CR LF, a lone
// CR or a lone LF. The question and option lines are kept exactly as read,
// blanks and empty lines included.
class QuestionFile
{
public:
    static constexpr std::size_t kRecordsPerRun = 27;
    static constexpr std::size_t kLinesPerRecord = 6;
    // Of a longer line only this many characters are used.
    static constexpr std::size_t kMaxLineCharacters = 1000;

    // A line that had more than kMaxLineCharacters characters and was cut to that many.
    struct CutLine
    {
        std::size_t question; // counted from 1
        std::size_t line; // the line of the file, counted from 1
        std::string start; // its first few dozen characters
    };

    explicit QuestionFile(std::filesystem::path path = "t1.txt");
    ~QuestionFile();
    QuestionFile(QuestionFile &&) noexcept;
    QuestionFile &operator=(QuestionFile &&) noexcept;

    // Opens the operating-system file now, without reading it, for the next
    // open() to read: a program that may open the file only while it holds
    // a privilege reads it after dropping the privilege. False when the file
    // cannot be opened; the next open() then says why. Without
    // `followLinks` a symbolic link under the name is refused.
    bool openAhead(bool followLinks = true);

    // Reads and checks the first 27 records. Fails, with a Russian message
    // naming the file and, where it applies, the question and the file line,
    // when the file is missing, unreadable or not a regular file (a FIFO, a
    // device), when it is not plain text (NUL bytes or other control
    // characters), when it ends before 27 complete records, or when a
    // right-option line does not give 0..3 (its leading number rounded half
    // to even). A line quoted in the message is cut to its first few dozen
    // characters. A line longer than kMaxLineCharacters is not refused: its
    // first kMaxLineCharacters characters are used and cutLines() names it.
    // Reading starts again at record 1 after each successful open(); a failed
    // open() leaves the file closed.
    Status open();

    // The file line (counted from 1) at which the last open() refused the
    // file, when its message names one.
    std::optional<std::size_t> refusedLine() const noexcept { return m_refusedLine; }

    // The lines of the open file that were cut, in file order; none after a
    // failed open() or close().
    const std::vector<CutLine> &cutLines() const noexcept { return m_cutLines; }

    // A Russian notice for the teacher naming the cut lines (a few of them
    // quoted, the rest counted); empty when no line was cut.
    std::string cutLinesNotice() const;

    // The next record, 1 to 27 in order. Throws std::logic_error when the
    // file is not open or all 27 records have been handed out.
    QuestionRecord readRecord();

    // Ends the reading; later readRecord() calls throw. Safe to call twice.
    void close() noexcept;

    // What the tests read of the file's state: biotest/tests/question_file_testing.h.
    struct Testing;

    // The fingerprint of the 162 lines the last successful open() read
    // (QuestionFingerprint over their bytes as the file holds them), which
    // tells in the detail journal which questions a run was given.
    const std::string &fingerprint() const noexcept { return m_fingerprint; }

private:
    std::filesystem::path m_path;
    std::unique_ptr<ReadOnlyFile> m_ahead;
    std::optional<ReadOpenProblem> m_aheadProblem;
    std::vector<QuestionRecord> m_records;
    std::vector<CutLine> m_cutLines;
    std::optional<std::size_t> m_refusedLine;
    std::string m_fingerprint;
    std::size_t m_next = 0;
    bool m_open = false;
};

} // namespace biotest
