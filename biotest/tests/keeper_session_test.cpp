// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The keeper's session driven in this process with encoded messages, as the
// window sends them: a whole run gives the log's exact bytes, and anything
// out of order or against the protocol's rules stops the session with no
// record written.

#include "biotest/keeper_protocol.h"
#include "biotest/keeper_session.h"

#include "text/utf8.h"

#include "csv_cells.h"
#include "log_bytes.h"
#include "question_lines.h"
#include "temp_folder.h"
#include "testing/param_name.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace biotest {
namespace {

using namespace keeper;

// The run's files in `folder`, opened as the keeper opens them.
RunFiles filesIn(const tests::TempFolder &folder)
{
    // The braces fill the members in the order written. logOpened starts as success because
    // nothing has been tried yet; it is replaced only if the log is really opened below.
    RunFiles files{QuestionFile(folder / "t1.txt"), ResultLog(folder / "t2.txt"), Status::success(),
        DetailJournal(folder / kDetailJournalName)};
    // The log is opened only once the question file has been taken. With a refused question file,
    // logOpened therefore stays at success although the log was never touched, so the refusal has
    // to be read from the questions and not from this status.
    if (files.questions.openAhead())
        files.logOpened = files.log.open();
    // The journal's own failure is dropped here on purpose of the return value: a run goes on
    // without a journal, and the trouble shows up later in the Result's journalMessage.
    if (files.logOpened)
        (void)files.journal.open();
    return files;
}

// Exactly as many made-up records as one run reads, with nothing after them. SetUp puts these
// bytes in t1.txt, so a test that needs another question file must overwrite or move that one.
std::string wholeFile()
{
    return tests::joined(tests::linesOf(tests::madeUpRecords(QuestionFile::kRecordsPerRun)));
}

// The made-up records follow from their number alone, counted from 1, so a test knows the right
// option of question 5 without reading the file or the reply.
std::uint8_t rightOption(std::size_t question)
{
    return tests::madeUpRecord(question).rightIndex;
}

// Unwraps one step of the session: a reply must have come, it must decode, and it must be of the
// kind the caller names. The function returns a value, so the fatal ASSERT_ macros can't be used
// in it; a failure is reported with EXPECT_ and a default-made Wanted is returned, which lets the
// test run on without reading an empty optional or the wrong alternative.
template<class Wanted>
Wanted replyOf(const std::optional<std::string> &message)
{
    EXPECT_TRUE(message.has_value()) << "the session stopped";
    if (!message)
        return {};
    const std::optional<Reply> reply = decodeReply(*message);
    // Bytes that don't decode and a well-formed reply of another kind fail alike: a Judged where a
    // Question is wanted gives a failure and an empty Question.
    EXPECT_TRUE(reply && std::holds_alternative<Wanted>(*reply)) << "a reply of another kind";
    if (!reply || !std::holds_alternative<Wanted>(*reply))
        return {};
    return std::get<Wanted>(*reply);
}

// Gives each test a folder of its own with a valid question file in it. The log is not created, so
// a test that needs one to exist, empty or with earlier records, writes it before it calls
// filesIn.
class KeeperSessionTest : public ::testing::Test
{
protected:
    void SetUp() override { tests::writeBytes(folder / "t1.txt", wholeFile()); }

    // Reads the file anew at each call, so a test can look at the log in the middle of a run,
    // while the session still has it open.
    std::string log() const { return tests::readBytes(folder / "t2.txt"); }

    // Sessions are locals of the test bodies and so are destroyed before this member; they never
    // outlive the folder their files lie in.
    tests::TempFolder folder;
};

// Follows the one accepted order: Hello, SignIn, then Answer and Next in turn, and Finish after
// the last Answer. SignIn's reply already holds question 1, and each Next brings the following
// one.
TEST_F(KeeperSessionTest, AWholeRunJudgesEachAnswerAndAppendsTheRecordAtTheEnd)
{
    // A record that was there before the run, to show that the log is appended to and not
    // rewritten.
    const std::string earlier = tests::logRecord("X1", " 7 ");
    tests::writeBytes(folder / "t2.txt", earlier);
    KeeperSession session(filesIn(folder), "pupil", "класс-1");

    const Ready ready = replyOf<Ready>(session.receive(encode(Request(Hello{}))));
    EXPECT_EQ(ready.version, kProtocolVersion);
    EXPECT_EQ(ready.files, FilesState::Ready);
    EXPECT_EQ(ready.cutLinesNotice, "");

    Question question = replyOf<Question>(session.receive(encode(Request(SignIn{"Петров Иван", "8А"}))));
    // Questions 1-20 right, 21-26 wrong, none chosen for the 27th.
    for (std::uint8_t number = 1; number <= 27; ++number) {
        const QuestionRecord expected = tests::madeUpRecord(number);
        EXPECT_EQ(question.number, number);
        EXPECT_EQ(question.last, number == 27);
        EXPECT_EQ(question.prompt, expected.prompt);
        EXPECT_EQ(question.options, expected.options);

        std::optional<std::uint8_t> choice;
        // Adding 2 modulo 4 always lands on another option: a right option of 3 gives 1, and 0
        // gives 2. For question 27 the choice stays empty, which is a valid answer but is judged
        // wrong.
        if (number <= 20)
            choice = rightOption(number);
        else if (number < 27)
            choice = static_cast<std::uint8_t>((rightOption(number) + 2) % 4);
        const Judged judged = replyOf<Judged>(session.receive(encode(Request(Answer{number, choice}))));
        EXPECT_EQ(judged.question, number);
        EXPECT_EQ(judged.right, number <= 20) << "question " << int(number);
        EXPECT_EQ(log(), earlier) << "nothing is written before the end";
        if (number < 27)
            question = replyOf<Question>(session.receive(encode(Request(Next{}))));
    }

    const Result result = replyOf<Result>(session.receive(encode(Request(Finish{}))));
    EXPECT_EQ(result.correctCount, 20);
    // 20 of 27 is 74.07 percent, given as a whole number.
    EXPECT_EQ(result.percentage, 74);
    EXPECT_EQ(result.grade, "Хорошо");
    EXPECT_TRUE(result.logged);
    EXPECT_EQ(result.logMessage, "");
    EXPECT_EQ(result.journalMessage, "");
    EXPECT_TRUE(session.ended());
    // The name and the class stand on one line with nothing between them. The literal is split
    // before the 8 because 8 is a hexadecimal digit: written together, the compiler would read it
    // as part of the \xED escape.
    EXPECT_EQ(log(),
        earlier
            + tests::logRecord("\xCF\xE5\xF2\xF0\xEE\xE2 \xC8\xE2\xE0\xED"
                               "8\xC0",
                " 74 "));
    EXPECT_FALSE(session.receive(encode(Request(Finish{})))) << "nothing after the end";
    const std::string after = log();
    // Two records of three lines each, the earlier one and this run's. A second record from the
    // repeated Finish would make it 9.
    EXPECT_EQ(std::count(after.begin(), after.end(), '\n'), 6) << "the record once";

    // Beside the record, the journal's line: who, where, the questions'
    // fingerprint and each answer, the right ones marked.
    const std::string journal = tests::readBytes(folder / kDetailJournalName);
    const std::string start =
        std::string(kit::text::kUtf8ByteOrderMark) + std::string(kDetailJournalHeader) + "\r\n";
    // Must be fatal: if the journal were shorter than its expected start, the substr below would
    // throw instead of giving a readable failure.
    ASSERT_EQ(journal.substr(0, start.size()), start);
    const std::string line = journal.substr(start.size());
    // Without this, size() - 2 would wrap round to a huge position on a line of fewer than two
    // bytes.
    ASSERT_GE(line.size(), 2u);
    EXPECT_EQ(line.substr(line.size() - 2), "\r\n");
    EXPECT_EQ(line.find('\n'), line.size() - 1) << "one line";
    const auto cells = tests::csvCells(line.substr(0, line.size() - 2));
    ASSERT_TRUE(cells);
    // Fatal as well, because the checks below index the cells up to 5 + 27 = 32.
    ASSERT_EQ(cells->size(), kDetailJournalColumns);
    EXPECT_FALSE((*cells)[0].empty()) << "the time";
    EXPECT_EQ((*cells)[1], "класс-1");
    EXPECT_EQ((*cells)[2], "pupil");
    EXPECT_EQ((*cells)[3], "Петров Иван8А");
    EXPECT_EQ((*cells)[4], "74");
    // The fingerprint is worked out again from the lines without their line ends, one by one, and
    // must match the one the session wrote for the file it used.
    QuestionFingerprint used;
    for (const std::string &fileLine : tests::linesOf(tests::madeUpRecords(QuestionFile::kRecordsPerRun)))
        used.addLine(fileLine);
    EXPECT_EQ((*cells)[5], used.hex16());
    const char *letters[] = {"а", "б", "в", "г"};
    // Answers begin in cell 6, after the six cells checked above. A right answer is its letter
    // with a plus, a wrong one the letter alone, and question 27, left without a choice, an empty
    // cell.
    for (std::size_t number = 1; number <= 27; ++number) {
        std::string expected;
        if (number <= 20)
            expected = std::string(letters[rightOption(number)]) + "+";
        else if (number < 27)
            expected = letters[(rightOption(number) + 2) % 4];
        EXPECT_EQ((*cells)[5 + number], expected) << "question " << number;
    }
}

#ifndef _WIN32
// In the class's folder the keeper refuses a link under the question file's
// name rather than follow it with its account; elsewhere it follows it with
// the user's own rights.
TEST_F(KeeperSessionTest, ALinkedQuestionFileIsRefusedWhereLinksAreNotFollowed)
{
    // The real file stays in the same folder, and the link's target is relative, so it is looked
    // up from the link's own folder and leads to a valid question file. The link itself is thus
    // the only ground for a refusal.
    std::filesystem::rename(folder / "t1.txt", folder / "questions.txt");
    std::filesystem::create_symlink("questions.txt", folder / "t1.txt");

    QuestionFile refusing(folder / "t1.txt");
    // The argument says whether links may be followed. The refusal found here is kept in the
    // object: the later open() reports it and does not quietly open the file by another way.
    EXPECT_FALSE(refusing.openAhead(false));
    const Status refused = refusing.open();
    ASSERT_FALSE(refused);
    EXPECT_NE(refused.message().find("лежит ссылка на другой файл"), std::string::npos) << refused.message();

    QuestionFile following(folder / "t1.txt");
    EXPECT_TRUE(following.openAhead(true));
    EXPECT_TRUE(following.open());
}
#endif

TEST(QuestionFileFingerprint, OfTheSampleIsTheSha256sumOfItsFirst162Lines)
{
    QuestionFile sample(BIOTEST_SAMPLE_FILE);
    ASSERT_TRUE(sample.open());
    // `head -n 162 t1.txt | sha256sum`: the sample has CR LF line ends.
    EXPECT_EQ(sample.fingerprint(), "0ece1bee2d394c20");
}

TEST_F(KeeperSessionTest, ABadQuestionFileIsRefusedInTheGreetingAndNothingMoreIsTaken)
{
    // 26 records are 156 lines, one question short of a run.
    tests::writeBytes(folder / "t1.txt", tests::joined(tests::linesOf(tests::madeUpRecords(26))));
    // The wording is taken from opening the same file directly, so this test checks only that the
    // session passes the refusal on unchanged.
    const std::string expected = QuestionFile(folder / "t1.txt").open().message();
    KeeperSession session(filesIn(folder));

    const Ready ready = replyOf<Ready>(session.receive(encode(Request(Hello{}))));
    EXPECT_EQ(ready.files, FilesState::QuestionsRefused);
    EXPECT_EQ(ready.refusal, expected);
    // The greeting is still answered, so that the window can show the reason, but a refused file
    // ends the session there: a correct sign-in gets no reply.
    EXPECT_FALSE(session.receive(encode(Request(SignIn{"Петров Иван", "8А"}))));
}

TEST_F(KeeperSessionTest, ALogThatCannotBeAppendedToIsRefusedInTheGreeting)
{
    // A folder under the log's name can't be opened for appending, whatever rights the tests run
    // with. The question file is valid, so the refusal can only be the log's.
    std::filesystem::create_directory(folder / "t2.txt");
    KeeperSession session(filesIn(folder));

    const Ready ready = replyOf<Ready>(session.receive(encode(Request(Hello{}))));
    EXPECT_EQ(ready.files, FilesState::LogRefused);
    EXPECT_NE(ready.refusal.find("Поэтому тест не начинается"), std::string::npos) << ready.refusal;
    EXPECT_FALSE(session.receive(encode(Request(SignIn{"Петров Иван", "8А"}))));
}

// --- what the keeper refuses ---

std::string answer(std::uint8_t question)
{
    return encode(Request(Answer{question, rightOption(question)}));
}

// The messages of a run up to and with the answer to `questions`.
std::vector<std::string> runUpTo(std::uint8_t questions)
{
    // The greeting and the sign-in are there even for runUpTo(0), which leaves question 1 asked
    // and not answered.
    std::vector<std::string> messages{encode(Request(Hello{})), encode(Request(SignIn{"Петров Иван", "8А"}))};
    for (std::uint8_t number = 1; number <= questions; ++number) {
        // No Next before the first answer, since the sign-in has already brought question 1. The
        // list ends with an answer and no Next after it, so a case that wants the following
        // question asked must add Next itself.
        if (number > 1)
            messages.push_back(encode(Request(Next{})));
        messages.push_back(answer(number));
    }
    return messages;
}

// Takes the list by value and returns the longer one, so calls can be nested to add two messages
// to a run.
std::vector<std::string> then(std::vector<std::string> messages, const std::string &last)
{
    messages.push_back(last);
    return messages;
}

// A message with the header of `type` and `body` as given.
std::string raw(std::uint8_t type, const std::string &body)
{
    // One byte of type, then the body's size in four bytes, the lowest first: a body of 3 bytes
    // gives 03 00 00 00. The body is not checked at all, which lets the cases below build messages
    // that encode() has no values for.
    std::string message(1, static_cast<char>(type));
    for (int shift = 0; shift < 32; shift += 8)
        message += static_cast<char>((body.size() >> shift) & 0xFF);
    return message + body;
}

// A text field as it stands in a body: its length in bytes, not characters, as two bytes with the
// low one first, then the bytes. "8А" takes 1 + 2 bytes in UTF-8, so its length is 03 00. Lengths
// up to 65535 fit.
std::string text(const std::string &bytes)
{
    return std::string{static_cast<char>(bytes.size() & 0xFF), static_cast<char>(bytes.size() >> 8)} + bytes;
}

// Well formed in itself, so when it comes before the greeting only its place in the order can be
// the reason for the refusal.
const std::string kSignIn = raw(0x02, text("Петров Иван") + text("8А"));

TEST_F(KeeperSessionTest, AJournalThatCannotBeWrittenCostsTheRecordNothingAndIsSaid)
{
    // A folder under the journal's name makes the journal impossible to open, while the questions
    // and the log stay usable.
    std::filesystem::create_directory(folder / kDetailJournalName);
    KeeperSession session(filesIn(folder), "pupil", "класс-1");
    for (const std::string &message : runUpTo(27))
        ASSERT_TRUE(session.receive(message));
    const Result result = replyOf<Result>(session.receive(encode(Request(Finish{}))));
    EXPECT_TRUE(result.logged);
    EXPECT_NE(result.journalMessage.find(kDetailJournalName), std::string::npos) << result.journalMessage;
    // No log existed before this run, so the record is the whole file; 27 right answers of 27 give
    // 100.
    EXPECT_EQ(log(),
        tests::logRecord("\xCF\xE5\xF2\xF0\xEE\xE2 \xC8\xE2\xE0\xED"
                         "8\xC0",
            " 100 "));
}

struct RefusedCase : kit::tests::NamedCase
{
    // A function and not a ready list, so the messages are put together when the test runs and not
    // while the program's static objects are being set up.
    std::function<std::vector<std::string>()> messages; // the last one must be refused
};

class RefusedMessage
    : public KeeperSessionTest
    , public ::testing::WithParamInterface<RefusedCase>
{
};

// Everything before the last message must be accepted, so a refusal can be laid to the last one
// alone.
TEST_P(RefusedMessage, StopsTheSessionWithNoRecordWritten)
{
    // The log exists and is empty beforehand, so the empty text at the end means that nothing was
    // added.
    tests::writeBytes(folder / "t2.txt", "");
    KeeperSession session(filesIn(folder));
    const std::vector<std::string> messages = GetParam().messages();
    ASSERT_FALSE(messages.empty());
    for (std::size_t i = 0; i + 1 < messages.size(); ++i)
        ASSERT_TRUE(session.receive(messages[i])) << "message " << i + 1 << " is in order";

    EXPECT_FALSE(session.receive(messages.back()));
    EXPECT_TRUE(session.stopped());
    // Finish is well formed and still gets no reply: after one refusal there is no message that
    // brings the session back.
    EXPECT_FALSE(session.receive(encode(Request(Finish{})))) << "a stopped session takes nothing more";
    EXPECT_EQ(log(), "");
}

const RefusedCase kRefused[] = {
    {"SignInBeforeTheGreeting", [] { return std::vector<std::string>{kSignIn}; }},
    {"AnotherVersion",
        [] {
            // The sum is an int, and braces allow no narrowing, hence the cast back to 16 bits.
            return std::vector<std::string>{
                encode(Request(Hello{static_cast<std::uint16_t>(kProtocolVersion + 1)}))};
        }},
    {"GreetingTwice", [] { return then(runUpTo(0), encode(Request(Hello{}))); }},
    {"SignInTwice",
        [] {
            return then(runUpTo(1), encode(Request(SignIn{"Сидорова Анна", "7Б"})));
        }},
    {"AnswerTwice", [] { return then(runUpTo(1), answer(1)); }},
    {"QuestionSkipped", [] { return then(then(runUpTo(1), encode(Request(Next{}))), answer(3)); }},
    {"AnswerToAnEarlierQuestion", [] { return then(then(runUpTo(2), encode(Request(Next{}))), answer(2)); }},
    {"NextWithoutAnAnswer",
        [] { return then(then(runUpTo(1), encode(Request(Next{}))), encode(Request(Next{}))); }},
    {"NextAfterTheLastQuestion", [] { return then(runUpTo(27), encode(Request(Next{}))); }},
    {"TwentyEighthAnswer", [] { return then(runUpTo(27), answer(27)); }},
    {"TwentyEighthQuestionNumber",
        [] {
            // Braces make a string of the two bytes 28 and 0, question 28 with option 0. With
            // parentheses it would be 28 zero bytes.
            return then(runUpTo(27), raw(0x03, std::string{28, 0}));
        }},
    {"FinishBeforeTheLastQuestion", [] { return then(runUpTo(26), encode(Request(Finish{}))); }},
    {"FinishBeforeTheLastAnswer",
        [] { return then(then(runUpTo(26), encode(Request(Next{}))), encode(Request(Finish{}))); }},
    {"ChoiceOutsideTheOptions",
        [] {
            // Options are numbered 0 to 3, so 4 is the first value past them.
            return then(runUpTo(0), raw(0x03, std::string{1, 4}));
        }},
    {"QuestionNumberZero",
        [] {
            // Question numbers begin at 1; the choice, 0, is in range.
            return then(runUpTo(0), raw(0x03, std::string{0, 0}));
        }},
    {"UnknownType", [] { return then(runUpTo(0), raw(0x7F, "")); }},
    {"AReplyOfTheKeeper",
        [] {
            return then(runUpTo(0), encode(Reply(Judged{1, true})));
        }},
    {"BodyLongerThanItsFields", [] { return then(runUpTo(1), raw(0x04, "x")); }},
    {"BodyShorterThanItsFields", [] { return then(runUpTo(0), raw(0x03, std::string{1})); }},
    {"TextLongerThanItsBody",
        [] {
            // The field claims 10 bytes, but only 5 follow: the three letters and the two length
            // bytes of an empty text.
            return then(runUpTo(0), raw(0x02, std::string{10, 0} + "abc" + text("")));
        }},
    {"OversizedField",
        [] {
            // The run is written out here because runUpTo(0) would already contain a sign-in, and
            // this oversized one has to come in its place.
            return std::vector<std::string>{
                encode(Request(Hello{})), raw(0x02, text(std::string(kMaxTextBytes + 1, 'a')) + text("8А"))};
        }},
    {"OversizedMessage", [] { return then(runUpTo(0), raw(0x02, std::string(kMaxBodyBytes + 1, '\0'))); }},
    {"NameNotUtf8", [] { return then(runUpTo(0), raw(0x02, text("\xCF\xE5\xF2\xF0\xEE\xE2") + text(""))); }},
    {"HeaderAlone", [] { return then(runUpTo(0), std::string("\x02\x04", 2)); }},
};

INSTANTIATE_TEST_SUITE_P(Messages, RefusedMessage, ::testing::ValuesIn(kRefused), kit::tests::ParamName());

// --- the codec ---

TEST(KeeperProtocol, EveryMessageReadsBackAsWritten)
{
    // Covers an empty text and both an absent and a given choice. Version 7 passes since the codec
    // only carries the number; judging it is the session's task.
    const Request requests[] = {
        Hello{7}, SignIn{"Петров Иван", ""}, Answer{27, std::nullopt}, Answer{3, 2}, Next{}, Finish{}};
    for (const Request &request : requests) {
        const std::optional<Request> back = decodeRequest(encode(request));
        ASSERT_TRUE(back);
        EXPECT_EQ(back->index(), request.index());
        // The index tells only the kind of message. Encoding the decoded value again compares all
        // its fields without needing an equality operator for each type.
        EXPECT_EQ(encode(*back), encode(request));
        EXPECT_FALSE(decodeReply(encode(request))) << "a request is no reply";
    }
    // An empty option and one of exactly the longest allowed size, the two ends of what a text
    // field may hold.
    Question question{27, true, "Вопрос", {"а", "б", "", std::string(kMaxTextBytes, 'x')}};
    const Reply replies[] = {Ready{1, FilesState::LogRefused, "Не удалось", "Строки"}, question,
        Judged{5, true}, Result{20, 74, "Хорошо", true, "", "Журнал занят"}};
    for (const Reply &reply : replies) {
        const std::optional<Reply> back = decodeReply(encode(reply));
        ASSERT_TRUE(back);
        EXPECT_EQ(back->index(), reply.index());
        EXPECT_EQ(encode(*back), encode(reply));
        EXPECT_FALSE(decodeRequest(encode(reply))) << "a reply is no request";
    }
    EXPECT_EQ(std::get<Question>(*decodeReply(encode(Reply(question)))).options[3].size(), kMaxTextBytes);
}

TEST(KeeperProtocol, AHeaderOfAnUnknownTypeOrTooLongABodyIsRefusedBeforeTheBodyIsRead)
{
    // Only the header is given, without a body, so what is tested is the type and the announced
    // size and nothing else.
    EXPECT_TRUE(decodeHeader(raw(0x01, "").substr(0, kHeaderBytes)));
    EXPECT_FALSE(decodeHeader(raw(0x00, "").substr(0, kHeaderBytes)));
    EXPECT_FALSE(decodeHeader(raw(0x85, "").substr(0, kHeaderBytes)));
    // Lowest byte first, 01 00 02 00 is 0x00020001, or 131073. The length 5 is passed because the
    // bytes contain zeros, at which a plain literal would end.
    EXPECT_FALSE(decodeHeader(std::string("\x02\x01\x00\x02\x00", 5))) << "a body of 128 KiB and one byte";
    EXPECT_FALSE(decodeHeader(std::string("\x02\xFF\xFF\xFF\xFF", 5)));
    EXPECT_FALSE(decodeHeader("\x02\x00"));
}

TEST(KeeperProtocol, ATooLongSignInEntryIsCutAtTheStartOfACharacter)
{
    // Each letter here takes two bytes, so the name grows in steps of two until it is at least 10
    // bytes over the limit.
    std::string name = "а";
    while (name.size() < kMaxTextBytes + 10)
        name += "б";
    // One byte over the limit, with the limit falling in the middle of the two-byte "ё". The whole
    // letter has to go, which leaves one byte less than the limit allows.
    const std::string cut = fittingAText(std::string(kMaxTextBytes - 1, 'x') + "ё");
    EXPECT_EQ(cut, std::string(kMaxTextBytes - 1, 'x'));
    EXPECT_EQ(fittingAText("Петров"), "Петров");
    EXPECT_LE(fittingAText(name).size(), kMaxTextBytes);
    // The decoder refuses texts that are too long or not UTF-8, so its consent shows that the cut
    // entry can be sent as it is.
    EXPECT_TRUE(decodeRequest(encode(Request(SignIn{fittingAText(name), ""}))));
}

} // namespace
} // namespace biotest
