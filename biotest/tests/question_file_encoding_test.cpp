// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "biotest/question_file.h"

#include "question_lines.h"
#include "temp_folder.h"

#include "text/cp1251.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace biotest {
namespace {

using tests::joined;
using tests::linesOf;

// Questions with letters from all over the Cyrillic part of the code page.
std::vector<QuestionRecord> cyrillicRecords()
{
    auto records = tests::madeUpRecords(QuestionFile::kRecordsPerRun);
    // Ё, ё, №, «», — and … lie outside the unbroken А–я block of Windows-1251, so a converter that
    // only shifts that block would fail on these lines.
    records[0].prompt = "Сколько камер в сердце лягушки — «три» или «четыре»?";
    records[0].options = {"а) Ёлочка №1", "б) ёж…", "в) Ъ ъ Ы ы Э э Ю ю Я я", "г) Щука — хищник"};
    return records;
}

enum class Encoding { Utf8, Utf8WithMark, Windows1251 };

// Takes UTF-8 and gives the bytes to store. The text may hold only characters that Windows-1251
// has, or the third form could not give the same records back.
std::string encoded(const std::string &utf8, Encoding encoding)
{
    switch (encoding) {
    case Encoding::Utf8:
        return utf8;
    case Encoding::Utf8WithMark:
        return "\xEF\xBB\xBF" + utf8;
    case Encoding::Windows1251:
        return kit::text::utf8ToCp1251(utf8);
    }
    // The switch has no default, so a value outside the three enumerators comes here instead of
    // running off the end.
    return utf8;
}

class QuestionFileReading : public ::testing::Test
{
protected:
    // Gives an empty list when open() fails: the comparison in the caller then fails too, and
    // readRecord() is not called on a file that is not open.
    std::vector<QuestionRecord> openAndReadAll(const std::string &bytes)
    {
        const auto path = folder / "t1.txt";
        tests::writeBytes(path, bytes);
        QuestionFile file(path);
        const Status status = file.open();
        // EXPECT rather than ASSERT, since an ASSERT needs a function returning void.
        EXPECT_TRUE(status) << status.message();
        std::vector<QuestionRecord> records;
        if (status) {
            for (std::size_t i = 0; i < QuestionFile::kRecordsPerRun; ++i)
                records.push_back(file.readRecord());
        }
        return records;
    }

    tests::TempFolder folder;
};

// Adds the parameter to the plain fixture, so that TEST_P and TEST_F share openAndReadAll().
class QuestionFileEncoding
    : public QuestionFileReading
    , public ::testing::WithParamInterface<Encoding>
{
};

TEST_P(QuestionFileEncoding, ReadsTheSameTexts)
{
    const auto records = cyrillicRecords();
    EXPECT_EQ(openAndReadAll(encoded(joined(linesOf(records)), GetParam())), records);
}

INSTANTIATE_TEST_SUITE_P(Files, QuestionFileEncoding,
    ::testing::Values(Encoding::Utf8, Encoding::Utf8WithMark, Encoding::Windows1251), [](const auto &info) {
        switch (info.param) {
        case Encoding::Utf8:
            return std::string("Utf8");
        case Encoding::Utf8WithMark:
            return std::string("Utf8WithByteOrderMark");
        case Encoding::Windows1251:
            return std::string("Windows1251");
        }
        return std::string("Unknown");
    });

TEST_F(QuestionFileReading, EncodingIsDecidedOnTheFirst27RecordsAlone)
{
    // A UTF-8 file followed by lines in Windows-1251 that are never used.
    const auto records = cyrillicRecords();
    // C6 opens a two-byte UTF-8 sequence but E0 cannot continue it, so the file as a whole is not
    // valid UTF-8. Judging the encoding by the whole file would spoil the 27 records before it.
    const std::string bytes = joined(linesOf(records)) + "\xC6\xE0\xE1\xE0\r\n"; // «Жаба»
    EXPECT_EQ(openAndReadAll(bytes), records);
}

} // namespace
} // namespace biotest
