// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Any bytes as the question file: open() must read or refuse them without a
// crash, and what it hands out or says must keep to its limits.

#include "biotest/question_file.h"

#include "biotest/leading_lines.h"
#include "fuzz_folder.h"

#include "text/utf8.h"

#include <cstdint>
#include <fstream>

using biotest::fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const auto path = biotest::fuzz::folder() / "t1.txt";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char *>(data), static_cast<std::streamsize>(size));
    }

    biotest::QuestionFile file(path);
    const biotest::Status status = file.open();
    if (!status) {
        require(kit::text::isValidUtf8(status.message()));
        require(status.message().size() < 1200);
        return 0;
    }
    const std::string notice = file.cutLinesNotice();
    require(kit::text::isValidUtf8(notice) && notice.size() < 1200);
    require(notice.empty() == file.cutLines().empty());
    const auto fits = [](const std::string &text) {
        return kit::text::isValidUtf8(text) && kit::text::codePointCount(text) <= biotest::kMaxLineCharacters;
    };
    for (std::size_t i = 0; i < biotest::QuestionFile::kRecordsPerRun; ++i) {
        const biotest::QuestionRecord record = file.readRecord();
        require(fits(record.prompt));
        for (const std::string &option : record.options)
            require(fits(option));
        require(record.rightIndex <= 3);
    }
    return 0;
}
