// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The «Результаты» tab on a known result log with damaged records: the
// table, the lines that form no record, the summaries, the chart, the live
// updates and the CSV.

#include "grade_chart.h"
#include "journal_model.h"
#include "results_tab.h"

#include "teacher/class_summary.h"
#include "teacher/folder_rights.h"

#include "biotest/detail_journal.h"

#include "journal_record.h"
#include "log_bytes.h"
#include "temp_folder.h"
#include "testing/announcements.h"
#include "testing/param_name.h"
#include "testing/qt_printers.h"

#include <QAbstractItemModel>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTextDocument>
#include <QTimeEdit>
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <vector>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

using biotest::tests::TempFolder;
using Model = teacher::JournalModel;

using teacher::tests::record;

// Binary mode keeps the line ends as given, and the stream closes on return, so the bytes are in
// the file before the tab looks at it.
void append(const std::filesystem::path &path, const std::string &bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::app);
    out << bytes;
}

// Five records, with a half record and a line of binary bytes between the
// third and the fourth (file lines 10 to 12).
std::string knownLog()
{
    return record(QStringLiteral("Иванов Пётр7Б"), 85) + record(QStringLiteral("Петрова Анна 7Б"), 100)
        + record(QStringLiteral("Сидоров Илья5а"), 48) + "\xD1\xEC\xE8\xF0\xED\xEE\xE2 7\xC1\r\n"
        + biotest::tests::kPercentageCaption1251 + "\r\n" + std::string("\0\x01zz\r\n", 6)
        + record(QStringLiteral("Кузнецова Мария 10 А"), 70) + record(QStringLiteral("Орлов Сергей"), 52);
}

class ResultsTabTest : public ::testing::Test
{
protected:
    ResultsTabTest()
    {
        std::ofstream(log, std::ios::binary) << knownLog();
        tab.resize(1000, 600);
        tab.openFolder();
        tab.show();
    }

    // A missing name is recorded as a failure with that name before null is returned.
    template<class Widget>
    Widget *child(const char *name) const
    {
        auto *widget = tab.findChild<Widget *>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    // The view's own model, so rows come filtered and sorted as the teacher sees them, not in file
    // order.
    QAbstractItemModel *table() const { return child<QTableView>("journalTable")->model(); }

    QStringList column(int c) const
    {
        QStringList cells;
        for (int row = 0; row < table()->rowCount(); ++row)
            cells << table()->index(row, c).data().toString();
        return cells;
    }

    // Finds the row by its first cell; if there is none, the empty list differs from every
    // expected row.
    QStringList summaryRow(const QString &name) const
    {
        auto *summary = child<QTableWidget>("summaryTable");
        for (int row = 0; row < summary->rowCount(); ++row) {
            if (summary->item(row, 0)->text() != name)
                continue;
            QStringList cells;
            for (int c = 0; c < summary->columnCount(); ++c)
                cells << summary->item(row, c)->text();
            return cells;
        }
        return {};
    }

    TempFolder folder;
    std::filesystem::path log = folder / "t2.txt";
    teacher::ResultsTab tab{folder.path()};
};

TEST_F(ResultsTabTest, ShowsEveryRecordInFileOrderWithClassAndGrade)
{
    EXPECT_EQ(column(0), (QStringList{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(column(1),
        (QStringList{"Иванов Пётр", "Петрова Анна", "Сидоров Илья", "Кузнецова Мария", "Орлов Сергей"}));
    EXPECT_EQ(column(2), (QStringList{"7Б", "7Б", "5А", "10А", ""}));
    EXPECT_EQ(column(3), (QStringList{"85", "100", "48", "70", "52"}));
    EXPECT_EQ(
        column(4), (QStringList{"Хорошо", "Отлично", "Неудовлетворительно", "Хорошо", "Удовлетворительно"}));
    EXPECT_EQ(column(Model::MarkColumn), (QStringList{"4", "5", "2", "4", "3"}));
    EXPECT_EQ(column(Model::AttemptsColumn), (QStringList{"1", "1", "1", "1", "1"}));
    EXPECT_EQ(column(Model::LessonColumn), (QStringList{"", "", "", "", ""}));
}

TEST_F(ResultsTabTest, ShowsTheLinesThatFormNoRecordWithTheirNumbers)
{
    auto *damage = child<QListView>("damageList");
    ASSERT_TRUE(damage->isVisible());
    ASSERT_EQ(damage->model()->rowCount(), 1);
    const QString text = damage->model()->index(0, 0).data().toString();
    EXPECT_TRUE(
        text.startsWith(QStringLiteral("Строки 10–12: в них есть байты, которые не являются текстом")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("«Смирнов 7Б»"))) << text.toStdString();
}

TEST_F(ResultsTabTest, SumsUpEachClassAndAll)
{
    // After the name come the number of pupils, the average and the counts from best grade to
    // worst. For 7Б the average is (85+100)/2=92,5.
    EXPECT_EQ(summaryRow(QStringLiteral("7Б")), (QStringList{"7Б", "2", "92,5", "1", "1", "0", "0"}));
    EXPECT_EQ(summaryRow(QStringLiteral("без класса")),
        (QStringList{"без класса", "1", "52,0", "0", "0", "1", "0"}));
    // Sums over all five records, not over class averages: (85+100+48+70+52)/5=71,0. Pupils
    // without a class count here too.
    EXPECT_EQ(summaryRow(QStringLiteral("все")), (QStringList{"все", "5", "71,0", "1", "2", "1", "1"}));
}

TEST_F(ResultsTabTest, FiltersByClassSearchesByNameAndSorts)
{
    auto *classes = child<QComboBox>("classChoice");
    ASSERT_EQ(classes->count(), 5); // all, 5А, 7Б, 10А, without a class
    EXPECT_EQ(classes->itemText(3), QStringLiteral("10А"));
    EXPECT_EQ(classes->itemText(4), QStringLiteral("без класса"));
    classes->setCurrentIndex(classes->findText(QStringLiteral("7Б")));
    EXPECT_EQ(column(0), (QStringList{"1", "2"}));
    EXPECT_EQ(child<teacher::GradeChart>("gradeChart")->summary().pupils, 2u);

    classes->setCurrentIndex(0);
    child<QLineEdit>("searchLine")->setText(QStringLiteral("ова"));
    EXPECT_EQ(column(0), (QStringList{"2", "4"}));

    child<QLineEdit>("searchLine")->clear();
    child<QTableView>("journalTable")->sortByColumn(3, Qt::DescendingOrder);
    EXPECT_EQ(column(3), (QStringList{"100", "85", "70", "52", "48"})); // as numbers, not as text
    child<QTableView>("journalTable")->sortByColumn(2, Qt::AscendingOrder);
    EXPECT_EQ(column(2), (QStringList{"", "5А", "7Б", "7Б", "10А"}));
}

// A pupil finishing shows within the one-second check, without a call from
// the test, and is marked as this lesson's; the file is not read again.
TEST_F(ResultsTabTest, ARecordAppendedShowsWithinASecondMarkedForTheLesson)
{
    append(log, record(QStringLiteral("Новиков Денис7Б"), 96));
    EXPECT_TRUE(QTest::qWaitFor([this] { return table()->rowCount() == 6; }, 1500));
    EXPECT_EQ(table()->index(5, 1).data().toString(), QStringLiteral("Новиков Денис"));
    EXPECT_EQ(table()->index(5, Model::LessonColumn).data().toString(), QStringLiteral("за этот урок"));
    EXPECT_EQ(table()->index(4, Model::LessonColumn).data().toString(), QString());
    EXPECT_EQ(summaryRow(QStringLiteral("7Б")).at(1), QStringLiteral("3"));
    EXPECT_TRUE(child<QLabel>("statusLabel")->text().contains(QStringLiteral("за этот урок: 1")));
    EXPECT_EQ(kit::tests::lastAnnouncement(&tab),
        QStringLiteral("Новый результат. Новиков Денис7Б: 96 %, Отлично"));
}

// Damaged lines coming in join the list as rows of their own; the list is
// not built again, and a record being written shows at the end only until
// it is complete.
TEST_F(ResultsTabTest, DamagedLinesComingInAreAddedNotListedAgain)
{
    QAbstractItemModel *damage = child<QListView>("damageList")->model();
    QSignalSpy resets(damage, &QAbstractItemModel::modelReset);
    append(log,
        record(QStringLiteral("Новиков Денис7Б"), 96) + "zz\r\n"
            + record(QStringLiteral("Белова Ира7Б"), 74));
    tab.refresh();
    ASSERT_EQ(damage->rowCount(), 2);
    EXPECT_TRUE(
        damage->index(1, 0).data().toString().startsWith(QStringLiteral("Строка 22: не складываются")))
        << damage->index(1, 0).data().toString().toStdString();

    const std::string half = record(QStringLiteral("Орлов Сергей"), 52);
    append(log, half.substr(0, half.find('\n') + 1));
    tab.refresh();
    ASSERT_EQ(damage->rowCount(), 3);
    EXPECT_TRUE(damage->index(2, 0).data().toString().contains(QStringLiteral("не закончена")));
    append(log, half.substr(half.find('\n') + 1));
    tab.refresh();
    EXPECT_EQ(damage->rowCount(), 2);
    EXPECT_EQ(resets.count(), 0);
}

TEST_F(ResultsTabTest, AnEmptiedFileIsReadAgainAndTheTeacherTold)
{
    std::filesystem::resize_file(log, 0);
    append(log, record(QStringLiteral("Орлов Сергей"), 52));
    tab.refresh();
    EXPECT_EQ(column(1), QStringList{QStringLiteral("Орлов Сергей")});
    EXPECT_TRUE(child<QLabel>("statusLabel")->text().contains(QStringLiteral("стал короче")));
    EXPECT_FALSE(child<QListView>("damageList")->isVisible());
}

#ifndef _WIN32
// A journal whose files every account may read or write says so on its
// status line and to a screen reader, until their rights are narrowed.
TEST_F(ResultsTabTest, WarnsWhileTheClassFilesAreOpenToEveryAccount)
{
    const auto status = [this] { return child<QLabel>("statusLabel")->text(); };
    ASSERT_EQ(::chmod(log.c_str(), 0660), 0);
    tab.refresh();
    EXPECT_FALSE(status().contains(QStringLiteral("Внимание"))) << status().toStdString();

    ASSERT_EQ(::chmod(log.c_str(), 0666), 0);
    tab.refresh();
    const QString warning = QString::fromStdString(teacher::folderRightsWarning(folder.path()));
    EXPECT_TRUE(warning.contains(QStringLiteral(": t2.txt — читать и изменять."))) << warning.toStdString();
    EXPECT_TRUE(status().startsWith(warning + QStringLiteral(" Записей в журнале: 5")))
        << status().toStdString();
    EXPECT_EQ(kit::tests::lastAnnouncement(&tab), warning);

    // Narrowed in part: still shown, not told again.
    ASSERT_EQ(::chmod(log.c_str(), 0664), 0);
    tab.refresh();
    EXPECT_TRUE(status().contains(QStringLiteral(": t2.txt — читать."))) << status().toStdString();
    EXPECT_EQ(kit::tests::lastAnnouncement(&tab), warning);

    ASSERT_EQ(::chmod(log.c_str(), 0640), 0);
    tab.refresh();
    EXPECT_TRUE(status().startsWith(QStringLiteral("Записей в журнале: 5"))) << status().toStdString();
}
#endif

TEST_F(ResultsTabTest, CsvHoldsTheRowsShownWithCyrillicAndTheRightColumns)
{
    auto *classes = child<QComboBox>("classChoice");
    classes->setCurrentIndex(classes->findText(QStringLiteral("7Б")));
    EXPECT_EQ(tab.csvOfShownRows(),
        "\xEF\xBB\xBF№;Ученик и класс;Класс;Процент;Оценка;Отметка;За этот урок\r\n"
        "1;Иванов Пётр7Б;7Б;85;Хорошо;4;\r\n"
        "2;Петрова Анна 7Б;7Б;100;Отлично;5;\r\n");
}

TEST_F(ResultsTabTest, PdfHoldsTheSummaryAndTheRows)
{
    const QString pdf = QString::fromStdString((folder / "результаты.pdf").u8string());
    ASSERT_TRUE(tab.writePdf(pdf));
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5) == "%PDF-");
    const QString text = tab.printableDocument()->toPlainText();
    for (const QString &part : {QStringLiteral("Итоги"), QStringLiteral("Иванов Пётр"),
             QStringLiteral("Орлов Сергей"), QStringLiteral("без класса"), QStringLiteral("92,5")})
        EXPECT_TRUE(text.contains(part)) << part.toStdString();
}

#ifdef Q_OS_UNIX
// One word of a PDF as poppler's pdftotext reads it back: its page, its
// text and how tall it is in points.
struct PdfWord
{
    int page = 0;
    QString text;
    double height = 0;
};

std::vector<PdfWord> pdfWords(const QString &pdf)
{
    QProcess reader;
    reader.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    if (!reader.waitForFinished(60000) || reader.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext (poppler-utils) did not read " << pdf.toStdString() << ": "
                      << reader.errorString().toStdString();
        return {};
    }
    std::vector<PdfWord> words;
    int page = 0;
    const QString xhtml = QString::fromUtf8(reader.readAllStandardOutput());
    static const char *const pattern =
        R"re(<page |<word xMin="[-0-9.]+" yMin="([-0-9.]+)" xMax="[-0-9.]+" yMax="([-0-9.]+)">([^<]*)</word>)re";
    static const QRegularExpression item(QString::fromLatin1(pattern));
    for (auto match = item.globalMatch(xhtml); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        if (found.captured(0).startsWith(QStringLiteral("<page")))
            ++page;
        else
            words.push_back(
                {page, found.captured(3), found.captured(2).toDouble() - found.captured(1).toDouble()});
    }
    return words;
}

// Read back from the PDF itself: every word at least 9 pt tall, and every
// page under its running head (the date, the folder, the filter), with the
// table's header and its number.
TEST_F(ResultsTabTest, PdfIsReadableAndEveryPageSaysWhatItIs)
{
    std::string many;
    for (int pupil = 0; pupil < 120; ++pupil)
        many += record(QStringLiteral("Ученик %1 7Б").arg(pupil), pupil % 101);
    append(log, many);
    tab.refresh();
    const QString pdf = QString::fromStdString((folder / "журнал.pdf").u8string());
    ASSERT_TRUE(tab.writePdf(pdf));

    const std::vector<PdfWord> words = pdfWords(pdf);
    ASSERT_FALSE(words.empty());
    for (const PdfWord &word : words)
        EXPECT_GE(word.height, 9.0) << "«" << word.text.toStdString() << "» on page " << word.page;

    const int pages = words.back().page;
    ASSERT_GE(pages, 2);
    const QString year = QString::number(QDate::currentDate().year());
    const QString folderName = QString::fromStdString(folder.path().filename().u8string());
    for (int page = 1; page <= pages; ++page) {
        QStringList text;
        for (const PdfWord &word : words)
            if (word.page == page)
                text << word.text;
        const QString joined = text.join(QLatin1Char(' '));
        for (const QString &part : {QStringLiteral("Результаты теста по биологии"), year, folderName,
                 QStringLiteral("Показаны: все классы"), QStringLiteral("Ученик"),
                 QStringLiteral("Страница %1 из %2").arg(page).arg(pages)})
            EXPECT_TRUE(joined.contains(part)) << "page " << page << " lacks «" << part.toStdString() << "»";
    }
}

// What a report holds is every pupil's result: its owner's alone, and the
// folder's group's when it lies in the test folder; never every account's.
TEST_F(ResultsTabTest, ReportsAreReadableByTheTeacherAloneOrTheFolderGroup)
{
    const std::filesystem::path elsewhere = folder / "учителю";
    std::filesystem::create_directory(elsewhere);
    const std::filesystem::path own = elsewhere / "итоги.csv";
    ASSERT_TRUE(tab.writeCsv(QString::fromStdString(own.u8string())));
    struct stat state
    {
    };
    ASSERT_EQ(::stat(own.c_str(), &state), 0);
    EXPECT_EQ(state.st_mode & 07777, 0600u);

    const std::filesystem::path shared = folder / "итоги.csv";
    ASSERT_TRUE(tab.writeCsv(QString::fromStdString(shared.u8string())));
    struct stat folderState
    {
    };
    ASSERT_EQ(::stat(folder.path().c_str(), &folderState), 0);
    ASSERT_EQ(::stat(shared.c_str(), &state), 0);
    EXPECT_EQ(state.st_mode & 07777, 0640u);
    EXPECT_EQ(state.st_gid, folderState.st_gid);
}
#endif

// Several classes, a pupil who took the test three times under three
// spellings of the name, a class typed straight after the name, a guest
// without a class and damaged lines between the records.
std::string retakesLog()
{
    return record(QStringLiteral("Семён Орлов 7Б"), 40)
        + record(QStringLiteral("Римский-Корсаков Коля7Б"), 93) + "\xD1\xEC\xE8\xF0\r\n"
        + record(QStringLiteral("семен орлов7б"), 78) + record(QStringLiteral("Орлова Дарья8"), 63) + "zz\r\n"
        + record(QStringLiteral("Гость"), 30) + record(QStringLiteral("Семён  Орлов 7 Б"), 56);
}

struct ShownCase
{
    const char *name;
    const char *schoolClass; // the class box's text
    const char *search;
    int attempts; // the attempts box's place: all, last, best
    QStringList numbers; // the records shown
};

class RetakesTest
    : public ResultsTabTest
    , public ::testing::WithParamInterface<ShownCase>
{
protected:
    RetakesTest()
    {
        std::ofstream(log, std::ios::binary) << retakesLog();
        tab.openFolder();
    }
    void choose(const char *box, const QString &text)
    {
        auto *choice = child<QComboBox>(box);
        const int place = choice->findText(text);
        ASSERT_GE(place, 0) << text.toStdString();
        choice->setCurrentIndex(place);
    }
};

TEST_P(RetakesTest, ShowsTheRecordsChosen)
{
    const ShownCase &c = GetParam();
    choose("classChoice", QString::fromUtf8(c.schoolClass));
    child<QComboBox>("attemptChoice")->setCurrentIndex(c.attempts);
    child<QLineEdit>("searchLine")->setText(QString::fromUtf8(c.search));
    EXPECT_EQ(column(Model::NumberColumn), c.numbers);
}

const ShownCase kShown[] = {
    {"Everything", "все классы", "", 0, {"1", "2", "3", "4", "5", "6"}},
    {"OneClass", "7Б", "", 0, {"1", "2", "3", "6"}},
    {"ClassGluedToTheName", "8", "", 0, {"4"}},
    {"WithoutClass", "без класса", "", 0, {"5"}},
    {"YeFindsYo", "все классы", "Семен", 0, {"1", "3", "6"}},
    {"BlankFindsHyphen", "все классы", "римский корсаков", 0, {"2"}},
    {"LastOfEachPupil", "7Б", "", 1, {"2", "6"}},
    {"BestOfEachPupil", "7Б", "", 2, {"2", "3"}},
    {"BestFoundBySearch", "все классы", "орлов", 2, {"3", "4"}},
};

INSTANTIATE_TEST_SUITE_P(Choices, RetakesTest, ::testing::ValuesIn(kShown), kit::tests::ParamName());

// The summary counts pupils, each by the attempt the teacher chose; every
// row says how many attempts its pupil made.
TEST_F(ResultsTabTest, RetakesCountOnceInTheSummary)
{
    std::ofstream(log, std::ios::binary) << retakesLog();
    tab.openFolder();
    EXPECT_EQ(column(Model::AttemptsColumn), (QStringList{"3", "1", "3", "1", "1", "3"}));
    EXPECT_EQ(summaryRow(QStringLiteral("7Б")), (QStringList{"7Б", "2", "74,5", "1", "0", "1", "0"}));
    child<QComboBox>("attemptChoice")->setCurrentIndex(2);
    EXPECT_EQ(summaryRow(QStringLiteral("7Б")), (QStringList{"7Б", "2", "85,5", "1", "1", "0", "0"}));
    EXPECT_EQ(summaryRow(QStringLiteral("все")).at(1), QStringLiteral("4"));

    // A fourth attempt arriving changes the count on the pupil's earlier rows.
    // A pupil with the name the other way round is another pupil.
    append(log, record(QStringLiteral("Семен Орлов7Б"), 100) + record(QStringLiteral("Орлов Семён 7Б"), 96));
    tab.refresh();
    child<QComboBox>("attemptChoice")->setCurrentIndex(0);
    EXPECT_EQ(column(Model::AttemptsColumn).first(), QStringLiteral("4"));
    EXPECT_EQ(column(Model::AttemptsColumn).last(), QStringLiteral("1"));
    EXPECT_EQ(summaryRow(QStringLiteral("7Б")), (QStringList{"7Б", "3", "96,3", "3", "0", "0", "0"}));
}

// The journal opens at its newest rows and follows new ones while it is at
// its end; a teacher who scrolled up to look at something stays there.
TEST_F(ResultsTabTest, TheViewFollowsNewRowsWhenAtItsEnd)
{
    std::string many;
    for (int pupil = 0; pupil < 60; ++pupil)
        many += record(QStringLiteral("Ученик %1 7Б").arg(pupil), 50);
    append(log, many);
    tab.openFolder();
    auto *view = child<QTableView>("journalTable");
    const auto lastRowSeen = [this, view] {
        QApplication::processEvents();
        const QRect last = view->visualRect(view->model()->index(view->model()->rowCount() - 1, 0));
        return view->viewport()->rect().contains(last.center());
    };
    EXPECT_TRUE(lastRowSeen());
    append(log, record(QStringLiteral("Новиков Денис7Б"), 96));
    tab.refresh();
    EXPECT_TRUE(lastRowSeen());

    view->scrollToTop();
    append(log, record(QStringLiteral("Белова Ира7Б"), 74));
    tab.refresh();
    EXPECT_FALSE(lastRowSeen());
    EXPECT_EQ(view->verticalScrollBar()->value(), 0);
}

// Without the detail journal the lesson is what came in since the window
// opened: «этот урок» shows it alone, with its own summary and chart.
TEST_F(ResultsTabTest, ThisLessonShowsWhatCameInSinceTheJournalOpened)
{
    append(
        log, record(QStringLiteral("Новиков Денис7Б"), 96) + record(QStringLiteral("Новиков Денис 7Б"), 41));
    tab.refresh();
    child<QComboBox>("periodChoice")->setCurrentIndex(1);
    EXPECT_EQ(column(Model::NumberColumn), (QStringList{"6", "7"}));
    EXPECT_EQ(summaryRow(QStringLiteral("все")), (QStringList{"все", "1", "41,0", "0", "0", "0", "1"}));
    EXPECT_EQ(
        child<teacher::GradeChart>("gradeChart")->title(), QStringLiteral("Оценки: все классы, этот урок"));
    EXPECT_FALSE(child<QTimeEdit>("lessonTime")->isEnabled());
    EXPECT_TRUE(child<QLabel>("statusLabel")->text().contains(QStringLiteral("за этот урок: 2")));
}

// With the detail journal the lesson is today's records since the time
// set, read from the journal's times: a window opened afresh finds it.
TEST_F(ResultsTabTest, WithTheDetailJournalTheLessonIsTodaysRecordsSinceTheTimeSet)
{
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    const QString yesterday = QDate::currentDate().addDays(-1).toString(Qt::ISODate);
    const auto detail = [](const char *name, std::uint8_t percentage, const QString &at) {
        biotest::DetailRecord line;
        line.finishedAt = at.toStdString() + "+03:00";
        line.studentAndClass = name;
        line.percentage = percentage;
        line.fingerprint = "0123456789abcdef";
        return biotest::detailLine(line);
    };
    append(log,
        record(QStringLiteral("Новиков Денис7Б"), 96) + record(QStringLiteral("Орлов Сергей"), 41)
            + record(QStringLiteral("Белова Ира7Б"), 74));
    std::ofstream(folder / biotest::kDetailJournalName, std::ios::binary)
        << std::string(biotest::kDetailJournalHeader) + "\r\n"
            + detail("Новиков Денис7Б", 96, yesterday + QStringLiteral("T14:00:00"))
            + detail("Орлов Сергей", 41, today + QStringLiteral("T00:00:05"))
            + detail("Белова Ира7Б", 74, today + QStringLiteral("T00:01:05"));

    teacher::ResultsTab reopened{folder.path()};
    reopened.openFolder();
    auto *period = reopened.findChild<QComboBox *>(QStringLiteral("periodChoice"));
    auto *time = reopened.findChild<QTimeEdit *>(QStringLiteral("lessonTime"));
    auto *shown = reopened.findChild<QTableView *>(QStringLiteral("journalTable"))->model();
    ASSERT_TRUE(period && time && shown);
    EXPECT_TRUE(time->isEnabled());
    period->setCurrentIndex(1);
    const auto numbers = [shown] {
        QStringList cells;
        for (int row = 0; row < shown->rowCount(); ++row)
            cells << shown->index(row, Model::NumberColumn).data().toString();
        return cells;
    };
    EXPECT_EQ(numbers(), (QStringList{"7", "8"}));
    time->setTime(QTime(0, 1));
    EXPECT_EQ(numbers(), QStringList{"8"});
    period->setCurrentIndex(0);
    EXPECT_EQ(shown->index(7, Model::LessonColumn).data().toString(), QStringLiteral("за этот урок"));
    EXPECT_EQ(shown->index(6, Model::LessonColumn).data().toString(), QString());
}

// The sample questions' 162 lines hashed as the test hashes them.
std::string sampleFingerprint()
{
    std::ifstream in(BIOTEST_SAMPLE_FILE, std::ios::binary);
    biotest::QuestionFingerprint fingerprint;
    std::string line;
    for (int n = 0; n < 162 && std::getline(in, line); ++n) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        fingerprint.addLine(line);
    }
    return fingerprint.hex16();
}

class ByQuestionTest : public ResultsTabTest
{
protected:
    void writeDetails(const std::string &fingerprint)
    {
        // The last three records of the known log: 10А 70, no class 52,
        // and before them 5А 48. Question 1 went wrong for all, twice as «в».
        std::string bytes = std::string(biotest::kDetailJournalHeader) + "\r\n";
        const std::pair<const char *, std::uint8_t> runs[] = {
            {"Сидоров Илья5а", 48}, {"Кузнецова Мария 10 А", 70}, {"Орлов Сергей", 52}};
        std::uint8_t wrong[] = {2, 2, 3};
        for (std::size_t i = 0; i < 3; ++i) {
            biotest::DetailRecord run;
            run.finishedAt = "2027-01-04T09:00:00+03:00";
            run.studentAndClass = runs[i].first;
            run.percentage = runs[i].second;
            run.fingerprint = fingerprint;
            for (auto &answer : run.answers)
                answer = {std::uint8_t{1}, true};
            run.answers[0] = {wrong[i], false};
            run.answers[5] = {std::uint8_t{0}, i == 0};
            bytes += biotest::detailLine(run);
        }
        std::ofstream(folder / biotest::kDetailJournalName, std::ios::binary) << bytes;
        std::filesystem::copy_file(BIOTEST_SAMPLE_FILE, folder / "t1.txt");
        tab.openFolder();
        child<QStackedWidget>("resultViews")->setCurrentIndex(1);
    }
    QStringList questionRow(int row) const
    {
        auto *table = child<QTableWidget>("questionsTable");
        QStringList cells;
        for (int c = 0; row < table->rowCount() && c < table->columnCount(); ++c)
            cells << table->item(row, c)->text();
        return cells;
    }
    QString note() const { return child<QLabel>("questionsNote")->text(); }
};

TEST_F(ByQuestionTest, WithoutTheDetailJournalItSaysWhatItNeeds)
{
    child<QStackedWidget>("resultViews")->setCurrentIndex(1);
    EXPECT_TRUE(note().contains(QStringLiteral("нужен журнал подробностей t2-details.csv")))
        << note().toStdString();
    EXPECT_EQ(child<QTableWidget>("questionsTable")->rowCount(), 0);
}

TEST_F(ByQuestionTest, HardestFirstWithTheQuestionsTextAndTheWrongChoice)
{
    writeDetails(sampleFingerprint());
    const QStringList first = questionRow(0);
    ASSERT_EQ(first.size(), 4);
    EXPECT_EQ(first[0], QStringLiteral("1"));
    EXPECT_EQ(first[1], QStringLiteral("0 из 3 (0 %)"));
    EXPECT_TRUE(first[2].startsWith(QStringLiteral("в (2): "))) << first[2].toStdString();
    EXPECT_FALSE(first[3].isEmpty());
    EXPECT_EQ(questionRow(1).mid(0, 2), (QStringList{"6", "1 из 3 (33 %)"}));
    EXPECT_TRUE(note().contains(QStringLiteral("Учтено попыток: 3."))) << note().toStdString();

    // For one class: only its pupils' answers.
    auto *classes = child<QComboBox>("classChoice");
    classes->setCurrentIndex(classes->findText(QStringLiteral("10А")));
    EXPECT_EQ(questionRow(0).mid(0, 3), (QStringList{"1", "0 из 1 (0 %)", questionRow(0)[2]}));
    EXPECT_TRUE(questionRow(0)[2].startsWith(QStringLiteral("в (1)")));
    EXPECT_TRUE(note().contains(QStringLiteral("Учтено попыток: 1.")));
}

TEST_F(ByQuestionTest, QuestionsChangedSinceShowNumbersWithoutText)
{
    writeDetails("00000000deadbeef");
    EXPECT_TRUE(note().contains(QStringLiteral("изменились"))) << note().toStdString();
    EXPECT_EQ(questionRow(0)[0], QStringLiteral("1"));
    EXPECT_EQ(questionRow(0)[2], QStringLiteral("в (2)"));
    EXPECT_TRUE(questionRow(0)[3].isEmpty());
}

// The teacher's window opens 1000 pixels wide: the tab fits in it with the
// detail journal and without it.
TEST_F(ResultsTabTest, FitsTheWindowsWidthWithOrWithoutTheDetailJournal)
{
    EXPECT_LE(tab.minimumSizeHint().width(), 960);
    biotest::DetailRecord last;
    last.finishedAt = "2027-01-04T09:00:00+03:00";
    last.studentAndClass = "Орлов Сергей";
    last.percentage = 52;
    std::ofstream(folder / biotest::kDetailJournalName, std::ios::binary)
        << std::string(biotest::kDetailJournalHeader) + "\r\n" + biotest::detailLine(last);
    tab.refresh();
    ASSERT_TRUE(child<QTimeEdit>("lessonTime")->isEnabled());
    EXPECT_LE(tab.minimumSizeHint().width(), 960);
}

// A screen reader reads every cell by its text, and Tab reaches the
// table, the damaged lines and the summary from the folder button on.
TEST_F(ResultsTabTest, CellsHaveNamesAndTabReachesEveryPart)
{
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(child<QTableView>("journalTable"));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->text(QAccessible::Name), QStringLiteral("Результаты учеников"));
    ASSERT_NE(table->tableInterface(), nullptr);
    QAccessibleInterface *cell = table->tableInterface()->cellAt(0, 1);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->text(QAccessible::Name), QStringLiteral("Иванов Пётр"));

    tab.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&tab));
    child<QPushButton>("chooseFolderButton")->setFocus();
    QStringList reached;
    for (int press = 0; press < 20; ++press) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached << QApplication::focusWidget()->objectName();
    }
    // In the order they are seen.
    qsizetype from = 0;
    for (const char *name : {"statusLabel", "classChoice", "searchLine", "journalTable", "damageList",
             "summaryTable", "csvButton", "printButton", "pdfButton"}) {
        from = reached.indexOf(QString::fromLatin1(name), from);
        EXPECT_GE(from, 0) << name << " in order in " << reached.join(' ').toStdString();
        from = std::max<qsizetype>(from, 0);
    }
}

// The chart is drawn from its numbers: at twice the scale its bars are twice
// as tall and still of one solid colour, edge to edge, with no blended rim.
TEST(GradeChartDrawing, BarsAreSolidAndInProportionAtAnyScale)
{
    teacher::ClassSummary summary;
    summary.gradeCounts = {1, 2, 0, 1};
    const auto barHeights = [&summary](qreal scale) {
        QImage image(QSize(400, 200) * scale, QImage::Format_RGB32);
        image.setDevicePixelRatio(scale);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            teacher::GradeChart::paintChart(
                painter, QRectF(0, 0, 400, 200), summary, QStringLiteral("Оценки"), QFont());
        }
        // Down the middle of each bar: above it white (or its count), then
        // the bar's colour alone, then the black baseline.
        std::vector<int> heights;
        const QRgb white = qRgb(255, 255, 255);
        const int baseline = [&image, scale] {
            for (int y = image.height() - 1; y >= 0; --y)
                if (image.pixel(static_cast<int>(395 * scale), y) == qRgb(0, 0, 0))
                    return y;
            return -1;
        }();
        EXPECT_GT(baseline, 0);
        for (int bar = 0; bar < 4; ++bar) {
            const int x = static_cast<int>((bar * 100 + 50) * scale);
            const QRgb barColour = image.pixel(x, baseline - 1);
            int top = baseline;
            while (top > 0 && image.pixel(x, top - 1) == barColour && barColour != white)
                --top;
            const QRgb above = image.pixel(x, top - 1);
            EXPECT_TRUE(above == white || barColour == white)
                << "bar " << bar << " at scale " << scale << ": blended rim " << std::hex << above;
            heights.push_back(baseline - top);
        }
        return heights;
    };
    const std::vector<int> single = barHeights(1);
    const std::vector<int> doubled = barHeights(2);
    EXPECT_EQ(single[2], 0);
    EXPECT_NEAR(single[1], 2 * single[0], 1);
    EXPECT_EQ(single[0], single[3]);
    for (int bar = 0; bar < 4; ++bar)
        EXPECT_NEAR(doubled[bar], 2 * single[bar], 2) << bar;
}

} // namespace
