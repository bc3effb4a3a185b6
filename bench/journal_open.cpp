// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

// How long the teacher's journal takes to open a result log of 45,000
// records (ten years of a school) and to show one more record appended to
// it, and how much memory the process then holds. The whole «Результаты» tab
// is measured, table, summaries and chart included, on the offscreen
// platform. With "damaged", every record is followed by a line that forms
// none (a journal an editor or an old program has been at): the list of
// damaged lines then holds 45,000 entries. With "details", the folder also
// holds the detail journal, a line per record (of today, so that every
// record is of this lesson once paired), and each new record comes with its
// line. With "stall", the log is 64 MB of such records (the most the
// journal reads) and what is measured is the longest time the window's event
// loop does not turn while the log is opened and read, and then while a
// search and sorts are worked out over its million rows, and how long they
// take in all. A benchmark, not a test.
//
//     build/bench/journal_open [ROUNDS] [damaged] [details]
//     build/bench/journal_open stall

#include "journal_filter.h"
#include "results_tab.h"

#include "biotest/detail_journal.h"
#include "biotest/result_record.h"

#include "text/utf8.h"

#include "platform/application.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QDate>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kRecords = 45000;

std::string name(int n)
{
    static const char *const names[] = {"Иванов Пётр", "Петрова Анна", "Сидоров Илья"};
    return std::string(names[n % 3]) + " " + std::to_string(n);
}

// "Фамилия Имя" and a class, written as the test writes them.
std::string record(int n)
{
    static const char *const letters[] = {"А", "Б", "В", "Г"};
    const std::string schoolClass = std::to_string(5 + n % 7) + letters[n % 4];
    return biotest::resultRecordBytes(name(n), schoolClass, static_cast<std::uint8_t>(n * 37 % 101));
}

// The detail line the test writes after record(n), dated today.
std::string detailLine(int n)
{
    static const char *const letters[] = {"А", "Б", "В", "Г"};
    biotest::DetailRecord detail;
    detail.finishedAt = QDate::currentDate().toString(Qt::ISODate).toStdString()
        + "T09:" + std::to_string(10 + n % 50) + ":00+03:00";
    detail.computer = "kab12-" + std::to_string(n % 30);
    detail.account = "pupil" + std::to_string(n % 200);
    detail.studentAndClass = name(n) + " " + std::to_string(5 + n % 7) + letters[n % 4];
    detail.percentage = static_cast<std::uint8_t>(n * 37 % 101);
    detail.fingerprint = "0ece1bee2d394c20";
    for (std::size_t q = 0; q < detail.answers.size(); ++q)
        detail.answers[q] = {static_cast<std::uint8_t>((n + q) % 4), (n + q) % 3 == 0};
    return biotest::detailLine(detail);
}

// While the tab reads a long log a step at a time, its status says so.
bool reading(const teacher::ResultsTab &tab)
{
    return tab.findChild<QLabel *>(QStringLiteral("statusLabel"))
        ->text()
        .startsWith(QStringLiteral("Журнал читается"));
}

double millisecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

int stallBench(const std::filesystem::path &testFolder)
{
    const std::filesystem::path log = testFolder / "t2.txt";
    const std::string damage = "\xCF\xF0\xEE\xF6\xE5\xED\xF2 \r\n";
    int records = 0;
    {
        std::ofstream out(log, std::ios::binary);
        std::uint64_t bytes = 0;
        for (;; ++records) {
            const std::string more = record(records) + damage;
            if (bytes + more.size() > 64ull * 1024 * 1024)
                break;
            out << more;
            bytes += more.size();
        }
    }
    teacher::ResultsTab tab(testFolder);
    tab.resize(1000, 600);
    tab.show();
    QCoreApplication::processEvents();
    const QAbstractItemModel *rows = tab.findChild<QTableView *>(QStringLiteral("journalTable"))->model();

    // A timer that fires whenever the loop turns notes the longest gap.
    double longest = 0;
    auto last = std::chrono::steady_clock::now();
    QTimer ticker;
    ticker.setInterval(0);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        longest = std::max(longest, millisecondsSince(last));
        last = std::chrono::steady_clock::now();
    });
    const auto start = std::chrono::steady_clock::now();
    last = start;
    ticker.start();
    tab.openFolder(); // the first step, inside the call
    while (reading(tab) || rows->rowCount() != records) {
        if (millisecondsSince(start) > 600000) {
            std::fprintf(stderr, "%d rows of %d after ten minutes\n", rows->rowCount(), records);
            return 1;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    const double total = millisecondsSince(start);
    longest = std::max(longest, millisecondsSince(last));
    ticker.stop();

    // What the teacher then does: a letter typed in the search, three more
    // typed quickly, and sorts by a number, by the class and by the name,
    // each until the rows shown are complete, with the longest time the
    // event loop did not turn meanwhile.
    auto *table = tab.findChild<QTableView *>(QStringLiteral("journalTable"));
    auto *filter = qobject_cast<teacher::JournalFilter *>(table->model());
    auto *search = tab.findChild<QLineEdit *>(QStringLiteral("searchLine"));
    struct Timing
    {
        double total = 0;
        double stall = 0;
    };
    const auto measure = [&](const std::function<void()> &action) {
        QCoreApplication::processEvents();
        Timing timing;
        const auto at = std::chrono::steady_clock::now();
        last = at;
        ticker.start();
        action();
        while (filter->busy())
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        QCoreApplication::processEvents();
        ticker.stop();
        timing.stall = std::max(longest, millisecondsSince(last));
        timing.total = millisecondsSince(at);
        longest = 0;
        return timing;
    };
    const double readingStall = longest;
    longest = 0;
    const Timing letter = measure([&] { search->setText(QStringLiteral("а")); });
    const int found = rows->rowCount();
    const Timing quickly = measure([&] {
        for (const QString &text : {QStringLiteral("ан"), QStringLiteral("анн"), QStringLiteral("ан")}) {
            search->setText(text);
            QCoreApplication::processEvents();
        }
    });
    const Timing cleared = measure([&] { search->clear(); });
    const Timing byPercent = measure([&] { table->sortByColumn(3, Qt::DescendingOrder); });
    const Timing byClass = measure([&] { table->sortByColumn(2, Qt::AscendingOrder); });
    const Timing byName = measure([&] { table->sortByColumn(1, Qt::AscendingOrder); });
    auto *classes = tab.findChild<QComboBox *>(QStringLiteral("classChoice"));
    // The first class of the list: «без класса» here, every row, since the
    // bench's names end in a number that no class follows.
    const Timing oneClass = measure([&] { classes->setCurrentIndex(1); });
    const int ofOneClass = rows->rowCount();
    const Timing lastAttempts =
        measure([&] { tab.findChild<QComboBox *>(QStringLiteral("attemptChoice"))->setCurrentIndex(1); });
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("result log: %d records each with a damaged line, %.1f MB\n", records,
        static_cast<double>(std::filesystem::file_size(log)) / (1 << 20));
    std::printf("read to its end in:                        %.0f ms\n", total);
    std::printf("longest stall of the event loop:           %.1f ms\n", readingStall);
    const auto print = [](const char *what, const Timing &timing) {
        std::printf("%-42s %6.0f ms, longest stall %5.1f ms\n", what, timing.total, timing.stall);
    };
    print("then a letter typed in the search:", letter);
    std::printf("  rows found:                              %d\n", found);
    print("three more typed quickly, in all:", quickly);
    print("the search cleared:", cleared);
    print("sorted by the percentage:", byPercent);
    print("sorted by the class:", byClass);
    print("sorted by the name:", byName);
    print("one class chosen:", oneClass);
    std::printf("  rows of the class «%s»:  %d\n", qPrintable(classes->currentText()), ofOneClass);
    print("each pupil's last attempt:", lastAttempts);
    std::printf(
        "peak memory of the process:                %.1f MB\n", static_cast<double>(usage.ru_maxrss) / 1024);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    kit::Application app(argc, argv);
    QTemporaryDir folder;
    const std::filesystem::path testFolder = std::filesystem::u8path(folder.path().toStdString());
    if (argc > 1 && std::string(argv[1]) == "stall")
        return stallBench(testFolder);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    bool damaged = false;
    bool details = false;
    for (int arg = 2; arg < argc; ++arg) {
        damaged = damaged || std::string(argv[arg]) == "damaged";
        details = details || std::string(argv[arg]) == "details";
    }
    // A line of a record cut off: it forms no record with what follows.
    const std::string damage = damaged ? "\xCF\xF0\xEE\xF6\xE5\xED\xF2 \r\n" : "";

    const std::filesystem::path log = testFolder / "t2.txt";
    const std::filesystem::path journal = testFolder / biotest::kDetailJournalName;
    {
        std::ofstream out(log, std::ios::binary);
        for (int n = 0; n < kRecords; ++n)
            out << record(n) << damage;
    }
    if (details) {
        std::ofstream out(journal, std::ios::binary);
        out << kit::text::kUtf8ByteOrderMark << biotest::kDetailJournalHeader << "\r\n";
        for (int n = 0; n < kRecords; ++n)
            out << detailLine(n);
    }
    const auto bytes = std::filesystem::file_size(log);

    std::vector<double> opens;
    std::vector<double> appends;
    for (int round = 0; round < rounds; ++round) {
        teacher::ResultsTab tab(testFolder);
        tab.resize(1000, 600);
        tab.show();
        QCoreApplication::processEvents();
        const QAbstractItemModel *rows = tab.findChild<QTableView *>(QStringLiteral("journalTable"))->model();
        const QLabel *status = tab.findChild<QLabel *>(QStringLiteral("statusLabel"));
        auto start = std::chrono::steady_clock::now();
        tab.openFolder();
        while (reading(tab))
            QCoreApplication::processEvents();
        tab.repaint();
        opens.push_back(millisecondsSince(start));

        const int before = kRecords + round;
        if (rows->rowCount() != before) {
            std::fprintf(stderr, "%d rows instead of %d\n", rows->rowCount(), before);
            return 1;
        }
        std::ofstream(log, std::ios::binary | std::ios::app) << record(before) << damage;
        if (details)
            std::ofstream(journal, std::ios::binary | std::ios::app) << detailLine(before);
        start = std::chrono::steady_clock::now();
        tab.refresh();
        while (reading(tab))
            QCoreApplication::processEvents();
        tab.repaint();
        appends.push_back(millisecondsSince(start));
        if (rows->rowCount() != before + 1) {
            std::fprintf(stderr, "the new record did not show\n");
            return 1;
        }
        // Every record paired with its line of today is of this lesson.
        const QString lesson = QStringLiteral("за этот урок: %1.").arg(details ? before + 1 : 0);
        if (details && !status->text().contains(lesson)) {
            std::fprintf(stderr, "not every record has its detail line: %s\n", qPrintable(status->text()));
            return 1;
        }
    }

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("result log: %d records%s%s, %.1f MB\n", kRecords, damaged ? " each with a damaged line" : "",
        details ? ", with the detail journal" : "", static_cast<double>(bytes) / (1 << 20));
    std::printf("open (read, table, summaries, first paint): median %.1f ms of %d\n", median(opens), rounds);
    std::printf("one record appended, shown:                median %.1f ms of %d\n", median(appends), rounds);
    std::printf(
        "peak memory of the process:                %.1f MB\n", static_cast<double>(usage.ru_maxrss) / 1024);
    return 0;
}
