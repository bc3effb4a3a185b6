// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Any bytes a window could send the keeper, cut into messages by their own
// headers: what decodes encodes back to the same bytes, a session once
// stopped takes nothing more, and the log gets a whole record only from a
// session that reached its end, nothing otherwise.

#include "biotest/keeper_protocol.h"
#include "biotest/keeper_session.h"

#include "fuzz_folder.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

using biotest::fuzz::require;
namespace keeper = biotest::keeper;

namespace {

std::string readAll(const std::filesystem::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void writeQuestions(const std::filesystem::path &path)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (int question = 0; question < 27; ++question)
        out << "Q" << question << "\r\na\r\nb\r\nc\r\nd\r\n" << question % 4 << "\r\n";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const auto &folder = biotest::fuzz::folder();
    static const bool questionsWritten = (writeQuestions(folder / "t1.txt"), true);
    (void)questionsWritten;
    std::ofstream(folder / "t2.txt", std::ios::binary | std::ios::trunc).close();
    std::filesystem::remove(folder / biotest::kDetailJournalName);

    biotest::RunFiles files{biotest::QuestionFile(folder / "t1.txt"), biotest::ResultLog(folder / "t2.txt"),
        biotest::Status::success(), biotest::DetailJournal(folder / biotest::kDetailJournalName)};
    require(files.questions.openAhead());
    files.logOpened = files.log.open();
    biotest::KeeperSession session(std::move(files), "pupil", "computer");

    std::string_view input(reinterpret_cast<const char *>(data), size);
    bool stopped = false;
    while (!input.empty()) {
        // A message is as long as its header says, or the rest of the input.
        std::size_t length = input.size();
        if (input.size() >= keeper::kHeaderBytes) {
            if (const auto header = keeper::decodeHeader(input.substr(0, keeper::kHeaderBytes)))
                length = std::min(input.size(), keeper::kHeaderBytes + header->bodyBytes);
        }
        const std::string_view message = input.substr(0, length);
        input.remove_prefix(length);

        if (const auto request = keeper::decodeRequest(message))
            require(keeper::encode(*request) == message);
        const auto reply = session.receive(message);
        require(!(stopped && reply));
        if (reply)
            require(keeper::decodeReply(*reply).has_value());
        stopped = !reply;
    }
    const std::string log = readAll(folder / "t2.txt");
    if (!session.ended())
        require(log.empty());
    else
        require(log.empty() || std::count(log.begin(), log.end(), '\n') == 3);
    return 0;
}
