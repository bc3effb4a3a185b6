// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

// How long the teacher's journal takes to open a result log of 45,000
// records (ten years of a school) and to show one more record appended to
// it, and how much memory the process then holds. The whole «Результаты» tab
// is measured, table, summaries and chart included, on the offscreen
// platform. With "damaged", every record is followed by a line that forms
// none (a journal an editor or an old program has been at): the list of
// damaged lines then holds 45,000 entries. A benchmark, not a test.
//
//     build/bench/journal_open [ROUNDS] [damaged]

#include "results_tab.h"

#include "biotest/result_record.h"

#include "platform/application.h"

#include <QAbstractItemModel>
#include <QTableView>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kRecords = 45000;

// "Фамилия Имя" and a class, written as the test writes them.
std::string record(int n)
{
    static const char *const names[] = {"Иванов Пётр", "Петрова Анна", "Сидоров Илья"};
    static const char *const letters[] = {"А", "Б", "В", "Г"};
    const std::string schoolClass = std::to_string(5 + n % 7) + letters[n % 4];
    return biotest::resultRecordBytes(std::string(names[n % 3]) + " " + std::to_string(n), schoolClass,
        static_cast<std::uint8_t>(n * 37 % 101));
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

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    kit::Application app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const bool damaged = argc > 2 && std::string(argv[2]) == "damaged";
    // A line of a record cut off: it forms no record with what follows.
    const std::string damage = damaged ? "\xCF\xF0\xEE\xF6\xE5\xED\xF2 \r\n" : "";

    QTemporaryDir folder;
    const std::filesystem::path testFolder = std::filesystem::u8path(folder.path().toStdString());
    const std::filesystem::path log = testFolder / "t2.txt";
    {
        std::ofstream out(log, std::ios::binary);
        for (int n = 0; n < kRecords; ++n)
            out << record(n) << damage;
    }
    const auto bytes = std::filesystem::file_size(log);

    std::vector<double> opens;
    std::vector<double> appends;
    for (int round = 0; round < rounds; ++round) {
        teacher::ResultsTab tab(testFolder);
        tab.resize(1000, 600);
        tab.show();
        QCoreApplication::processEvents();
        auto start = std::chrono::steady_clock::now();
        tab.openFolder();
        tab.repaint();
        opens.push_back(millisecondsSince(start));

        const QAbstractItemModel *rows = tab.findChild<QTableView *>(QStringLiteral("journalTable"))->model();
        if (rows->rowCount() != kRecords + round) {
            std::fprintf(stderr, "%d rows instead of %d\n", rows->rowCount(), kRecords + round);
            return 1;
        }
        std::ofstream(log, std::ios::binary | std::ios::app) << record(kRecords + round) << damage;
        start = std::chrono::steady_clock::now();
        tab.refresh();
        tab.repaint();
        appends.push_back(millisecondsSince(start));
        if (rows->rowCount() != kRecords + round + 1) {
            std::fprintf(stderr, "the new record did not show\n");
            return 1;
        }
    }

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("result log: %d records%s, %.1f MB\n", kRecords, damaged ? " each with a damaged line" : "",
        static_cast<double>(bytes) / (1 << 20));
    std::printf("open (read, table, summaries, first paint): median %.1f ms of %d\n", median(opens), rounds);
    std::printf("one record appended, shown:                median %.1f ms of %d\n", median(appends), rounds);
    std::printf(
        "peak memory of the process:                %.1f MB\n", static_cast<double>(usage.ru_maxrss) / 1024);
    return 0;
}
