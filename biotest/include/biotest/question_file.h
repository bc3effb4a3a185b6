#pragma once

#include "biotest/question_record.h"
#include "biotest/status.h"

#include <cstddef>
#include <filesystem>
#include <vector>

namespace biotest {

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

    explicit QuestionFile(std::filesystem::path path = "t1.txt");

    // Reads and checks the first 27 records. Fails, with a Russian message
    // naming the file and, where it applies, the question and the file line,
    // when the file is missing, unreadable or not a regular file (a FIFO, a
    // device), when it is not plain text (NUL bytes or other control
    // characters), when a line is longer than a question can hold, when it
    // ends before 27 complete records, or when a right-option line does not
    // give 0..3 (its leading number rounded half to even). A line quoted in
    // the message is cut to its first few dozen characters. Reading starts again at record 1 after
    // each successful open(); a failed open() leaves the file closed.
    Status open();

    // The next record, 1 to 27 in order. Throws std::logic_error when the
    // file is not open or all 27 records have been handed out.
    QuestionRecord readRecord();

    // Ends the reading; later readRecord() calls throw. Safe to call twice.
    void close() noexcept;

    // Kept for the tests.
    bool isOpen() const noexcept { return m_open; }

private:
    std::filesystem::path m_path;
    std::vector<QuestionRecord> m_records;
    std::size_t m_next = 0;
    bool m_open = false;
};

} // namespace biotest
