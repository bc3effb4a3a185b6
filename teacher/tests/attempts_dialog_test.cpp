// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

// «Попытки ученика» opened from the results tab on a journal of several
// classes with retakes and damaged lines, with the detail journal and
// without it; and a log long enough to be read over several steps.

#include "journal_model.h"
#include "results_tab.h"

#include "teacher/journal_source.h"
#include "teacher/question_facility.h"

#include "biotest/detail_journal.h"

#include "log_bytes.h"
#include "temp_folder.h"
#include "testing/announcements.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace {

using biotest::tests::TempFolder;
using Model = teacher::JournalModel;

// Drives the results tab as a teacher would and checks the attempts dialog it opens. The fixture
// writes t2.txt, the detail journal when wanted and t1.txt into a temporary folder, then opens
// that folder in a real tab; the tests reach the widgets by object name and compare cell texts.
// Log records carry only a name and a percentage, while time, computer and answers come from the
// detail lines, so the expected rows show how the two are joined. The last test uses no fixture:
// it needs a log too long for one read step.
std::string record(const std::string &name, int percentage)
{
    return biotest::tests::logRecord(name, " " + std::to_string(percentage) + " ");
}

// The answers follow a fixed pattern that the expected rows rely on: question q, counted from 0,
// gets option q % 4 and is right only for q < 3. So q = 5 gets option 1, wrong, and appears as row
// «6». The percentage is passed in separately and is not derived from these answers.
std::string line(
    const std::string &name, std::uint8_t percentage, const std::string &at, const char *computer)
{
    biotest::DetailRecord run;
    run.finishedAt = at + "+03:00";
    run.computer = computer;
    run.account = "pupil07";
    run.studentAndClass = name;
    run.percentage = percentage;
    // The same fingerprint goes into each line, so the attempts differ in pupil, result, time and
    // computer, but not in the questions they claim to have been made with.
    run.fingerprint = "0ece1bee2d394c20";
    for (std::size_t q = 0; q < run.answers.size(); ++q)
        run.answers[q] = {static_cast<std::uint8_t>(q % 4), q < 3};
    // Takes back what the loop gave the last question, option 2 and wrong. An answer with nothing
    // chosen must still get its row, shown as «нет ответа» and «неверно».
    run.answers[26] = {};
    return biotest::detailLine(run);
}

// Two classes and a pupil without one; Иванов retakes twice, the first time
// before the detail journal began; a half record and a foreign line between.
class AttemptsTest : public ::testing::Test
{
protected:
    // The files must be complete before openFolder() reads them, hence the temporary streams, each
    // closed at the end of its own statement. The default argument lets TEST_F construct this
    // fixture without arguments.
    explicit AttemptsTest(bool withDetails = true)
    {
        // The two foreign lines take no number, so the records are numbered 1 to 5 and Иванов has
        // 1, 3 and 5. His last record is in small letters and without «ё», yet must count as the
        // same pupil.
        std::ofstream(folder / "t2.txt", std::ios::binary) << record("Иванов Пётр 7Б", 44)
                + record("Петрова Анна 8А", 90) + "Смирнов 7Б\r\nчто-то\r\n" + record("Иванов Пётр 7Б", 70)
                + record("Орлов Сергей", 52) + record("иванов петр 7б", 96);
        // Three lines for five records: they belong to records 3, 4 and 5, the last of the log.
        // Record 1 therefore has no details, which the first test expects to see said in the table
        // and in the note.
        if (withDetails)
            std::ofstream(folder / biotest::kDetailJournalName, std::ios::binary)
                << std::string(biotest::kDetailJournalHeader) + "\r\n"
                    + line("Иванов Пётр 7Б", 70, "2027-01-04T09:15:07", "kab12-03")
                    + line("Орлов Сергей", 52, "2027-01-04T09:16:00", "kab12-04")
                    + line("иванов петр 7б", 96, "2027-01-04T10:02:30", "kab12-05");
        std::filesystem::copy_file(BIOTEST_SAMPLE_FILE, folder / "t1.txt");
        tab.resize(1000, 600);
        tab.openFolder();
        tab.show();
    }

    QTableView *journal() const { return tab.findChild<QTableView *>(QStringLiteral("journalTable")); }

    // Enter on the row of the record numbered `number`: the dialog it opens.
    QDialog *openWithEnter(const QString &number) const
    {
        // The row is looked up by the number shown in it, not computed from the number, so a
        // caller doesn't depend on the order of the rows. If no row has the number, the current
        // row stays as it was.
        QAbstractItemModel *rows = journal()->model();
        for (int row = 0; row < rows->rowCount(); ++row)
            if (rows->index(row, Model::NumberColumn).data().toString() == number)
                journal()->setCurrentIndex(rows->index(row, Model::NameColumn));
        journal()->setFocus();
        // keyClick() returns only when the key has been handled, so the dialog has to open without
        // blocking. One that ran its own event loop here would keep the test from going on. The
        // result is null when no dialog was opened.
        QTest::keyClick(journal(), Qt::Key_Return);
        return tab.findChild<QDialog *>(QStringLiteral("attemptsDialog"));
    }

    // Needs an item in each cell of the row, empty ones included, because QTableWidget::item()
    // gives null for a cell that has none.
    static QStringList rowOf(const QTableWidget *table, int row)
    {
        QStringList cells;
        for (int column = 0; column < table->columnCount(); ++column)
            cells << table->item(row, column)->text();
        return cells;
    }

    // The order of these two members matters: the tab is built from the folder's path, and members
    // are destroyed in reverse, so the tab is gone before the folder it reads.
    TempFolder folder;
    teacher::ResultsTab tab{folder.path()};
};

// Opened on record 3, the middle attempt, so the test can tell «the attempt chosen» from a plain
// first or last row: the dialog lists records 1, 3 and 5, and its current row must be 1.
TEST_F(AttemptsTest, EnterOnARowListsThePupilsAttemptsWithTimeComputerAndAnswers)
{
    QDialog *dialog = openWithEnter(QStringLiteral("3"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Попытки ученика — Иванов Пётр 7Б"));
    auto *attempts = dialog->findChild<QTableWidget *>(QStringLiteral("attemptsTable"));
    ASSERT_NE(attempts, nullptr);
    ASSERT_EQ(attempts->rowCount(), 3);
    EXPECT_EQ(
        rowOf(attempts, 0), (QStringList{"1", "нет подробностей", "", "", "44", "Неудовлетворительно", "2"}));
    EXPECT_EQ(rowOf(attempts, 1),
        (QStringList{"3", "04.01.2027 09:15:07", "kab12-03", "pupil07", "70", "Хорошо", "4"}));
    EXPECT_EQ(rowOf(attempts, 2),
        (QStringList{"5", "04.01.2027 10:02:30", "kab12-05", "pupil07", "96", "Отлично", "5"}));
    EXPECT_TRUE(
        dialog->findChild<QLabel *>(QStringLiteral("attemptsNote"))
            ->text()
            .contains(QStringLiteral("Для 1 из них в журнале подробностей t2-details.csv строки нет")));

    // The attempt of the row chosen is the current one, its answers shown
    // with the texts of the sample questions it was made with.
    EXPECT_EQ(attempts->currentRow(), 1);
    auto *answers = dialog->findChild<QTableWidget *>(QStringLiteral("answersTable"));
    const std::optional<teacher::AskedQuestions> sample = teacher::askedQuestions(BIOTEST_SAMPLE_FILE);
    ASSERT_TRUE(sample);
    const auto text = [](const std::string &utf8) { return QString::fromStdString(utf8); };
    ASSERT_EQ(answers->rowCount(), 27);
    // The sample's options start with their letters: «а) …».
    EXPECT_EQ(rowOf(answers, 0),
        (QStringList{"1", text(sample->options[0][0]), "верно", text(sample->prompts[0])}));
    EXPECT_TRUE(rowOf(answers, 0)[1].startsWith(QStringLiteral("а) ")));
    EXPECT_EQ(rowOf(answers, 5),
        (QStringList{"6", text(sample->options[5][1]), "неверно", text(sample->prompts[5])}));
    EXPECT_EQ(rowOf(answers, 26), (QStringList{"27", "нет ответа", "неверно", text(sample->prompts[26])}));
    EXPECT_EQ(dialog->findChild<QLabel *>(QStringLiteral("answersCaption"))->text(),
        QStringLiteral("&Ответы попытки № 3:"));

    // The attempt from before the detail journal has no answers to show.
    attempts->setCurrentCell(0, 0);
    // Moving to another attempt must clear the answers of the one before, or record 3's answers
    // would stand under record 1.
    EXPECT_EQ(answers->rowCount(), 0);
    EXPECT_FALSE(answers->isEnabled());
    EXPECT_EQ(dialog->findChild<QLabel *>(QStringLiteral("answersCaption"))->text(),
        QStringLiteral("Ответы этой попытки не записаны."));
    dialog->close();
}

// Questions changed since the attempt: its letters alone, and why.
TEST_F(AttemptsTest, AnAttemptWithOtherQuestionsShowsTheLettersAlone)
{
    // The fixture has already opened the folder by now, so the dialog has to go by the questions
    // present when it opens, not by those present when the journal was read.
    std::filesystem::remove(folder / "t1.txt");
    QDialog *dialog = openWithEnter(QStringLiteral("5"));
    ASSERT_NE(dialog, nullptr);
    auto *answers = dialog->findChild<QTableWidget *>(QStringLiteral("answersTable"));
    ASSERT_EQ(answers->rowCount(), 27);
    // Question 2 has q = 1: option 1 is the letter «б», and 1 < 3 makes it right. The cell for the
    // question's text stays empty.
    EXPECT_EQ(rowOf(answers, 1), (QStringList{"2", "б", "верно", ""}));
    EXPECT_EQ(dialog->findChild<QLabel *>(QStringLiteral("answersCaption"))->text(),
        QStringLiteral("&Ответы попытки № 5 (вопросы в t1.txt с тех пор изменились: показаны только буквы "
                       "ответов):"));
    dialog->close();
}

// Clears the current row first, since a click must then open nothing and tell the teacher what to
// do; only after that does it choose a row and click again.
TEST_F(AttemptsTest, TheButtonOpensTheSameForTheCurrentRowAndAsksForOneWhenNone)
{
    auto *button = tab.findChild<QPushButton *>(QStringLiteral("attemptsButton"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QStringLiteral("Попытки &ученика…"));
    journal()->setCurrentIndex(QModelIndex());
    button->click();
    EXPECT_EQ(tab.findChild<QDialog *>(QStringLiteral("attemptsDialog")), nullptr);
    EXPECT_EQ(
        kit::tests::lastAnnouncement(&tab), QStringLiteral("Сначала выберите в таблице строку ученика."));

    QAbstractItemModel *rows = journal()->model();
    // Rows count from 0 and stand here in the log's order, so row 3 is record 4. A different
    // default sorting would put another pupil here.
    journal()->setCurrentIndex(rows->index(3, Model::NumberColumn)); // Орлов Сергей, no class
    button->click();
    auto *dialog = tab.findChild<QDialog *>(QStringLiteral("attemptsDialog"));
    ASSERT_NE(dialog, nullptr);
    auto *attempts = dialog->findChild<QTableWidget *>(QStringLiteral("attemptsTable"));
    ASSERT_EQ(attempts->rowCount(), 1);
    EXPECT_EQ(attempts->item(0, 2)->text(), QStringLiteral("kab12-04"));
    EXPECT_EQ(
        dialog->findChild<QLabel *>(QStringLiteral("attemptsNote"))->text(), QStringLiteral("Попыток: 1."));
    dialog->close();
}

// The same folder without t2-details.csv. A class of its own is needed because TEST_F can't pass
// an argument to the fixture's constructor.
class WithoutDetailsTest : public AttemptsTest
{
protected:
    WithoutDetailsTest()
        : AttemptsTest(false)
    {
    }
};

// Record 5 has a detail line in the base fixture; here it must fall back to «нет подробностей» but
// keep its 96 per cent, which comes from the log. The note has to name the absent file, so the
// teacher knows why the columns are empty.
TEST_F(WithoutDetailsTest, ShowsWhatTheLogHoldsAndSaysWhatTheRestNeeds)
{
    QDialog *dialog = openWithEnter(QStringLiteral("5"));
    ASSERT_NE(dialog, nullptr);
    auto *attempts = dialog->findChild<QTableWidget *>(QStringLiteral("attemptsTable"));
    ASSERT_EQ(attempts->rowCount(), 3);
    EXPECT_EQ(attempts->item(2, 1)->text(), QStringLiteral("нет подробностей"));
    EXPECT_EQ(attempts->item(2, 4)->text(), QStringLiteral("96"));
    const QString note = dialog->findChild<QLabel *>(QStringLiteral("attemptsNote"))->text();
    EXPECT_TRUE(note.contains(QStringLiteral("журнал подробностей t2-details.csv"))) << note.toStdString();
    EXPECT_TRUE(note.contains(QStringLiteral("в папке теста его нет"))) << note.toStdString();
    EXPECT_FALSE(dialog->findChild<QTableWidget *>(QStringLiteral("answersTable"))->isEnabled());
    dialog->close();
}

// A log several read steps long is read between events: the window says
// how far it is, takes no record as new, and ends with every record.
TEST(LongLogTest, IsReadInStepsBetweenEventsAndEndsWithEveryRecord)
{
    TempFolder folder;
    std::string bytes;
    int records = 0;
    // The comma makes one statement of the append and the count, so `records` grows only after its
    // old value was used. Record 0 is «Ученик 0 5А» with 0 per cent; record 1 is «Ученик 1 6А»
    // with 1 per cent and a broken line after it. The remainder by 101 keeps percentages within 0
    // to 100.
    while (bytes.size() < 3 * teacher::JournalSource::kStepBytes)
        bytes += record("Ученик " + std::to_string(records) + " " + std::to_string(5 + records % 3) + "А",
                     records % 101)
            + (records % 2 ? "обрывок\r\n" : ""),
            ++records;
    std::ofstream(folder / "t2.txt", std::ios::binary) << bytes;
    // The class's rights, so that the status line holds no warning about them.
    using std::filesystem::perms;
    std::filesystem::permissions(
        folder / "t2.txt", perms::owner_read | perms::owner_write | perms::group_read | perms::group_write);
    teacher::ResultsTab tab{folder.path()};
    tab.openFolder();
    auto *status = tab.findChild<QLabel *>(QStringLiteral("statusLabel"));
    const QAbstractItemModel *rows = tab.findChild<QTableView *>(QStringLiteral("journalTable"))->model();
    EXPECT_TRUE(status->text().startsWith(QStringLiteral("Журнал читается: ")))
        << status->text().toStdString();
    // openFolder() has returned with the log only partly read. Without this check the test would
    // also pass for a log read in one go.
    EXPECT_LT(rows->rowCount(), records);

    // The next steps run only while events are processed, so the test has to turn the event loop
    // itself.
    while (status->text().startsWith(QStringLiteral("Журнал читается")))
        QCoreApplication::processEvents();
    EXPECT_EQ(rows->rowCount(), records);
    EXPECT_TRUE(status->text().startsWith(QStringLiteral("Записей в журнале: %1,").arg(records)))
        << status->text().toStdString();
    // Records that were in the log before the folder was opened must not be announced, though many
    // of them reached the table in later steps.
    EXPECT_EQ(kit::tests::lastAnnouncement(&tab), QString());
    EXPECT_EQ(tab.findChild<QComboBox *>(QStringLiteral("classChoice"))->count(), 4); // all, 5А, 6А, 7А

    // A record appended afterwards is new, and said to be.
    std::ofstream(folder / "t2.txt", std::ios::binary | std::ios::app) << record("Новый Ученик 7А", 88);
    // The row count is checked right after this call with no events processed between, so a short
    // addition has to be read within refresh() itself.
    tab.refresh();
    EXPECT_EQ(rows->rowCount(), records + 1);
    EXPECT_TRUE(
        kit::tests::lastAnnouncement(&tab).startsWith(QStringLiteral("Новый результат. Новый Ученик 7А")));
}

} // namespace
