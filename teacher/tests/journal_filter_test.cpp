// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The journal's rows filtered and sorted, worked out in one go or a few
// units of work at a time, the steps driven here one by one: the same rows
// either way, the old order shown until the new one is complete, rows that
// come in meanwhile in their place.

#include "journal_filter.h"
#include "journal_model.h"

#include "teacher/journal.h"

#include "journal_record.h"
#include "log_bytes.h"
#include "temp_folder.h"

#include <QPersistentModelIndex>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace {

using biotest::tests::TempFolder;
using teacher::JournalFilter;
using teacher::JournalModel;

using teacher::tests::record;

// Three classes and none, two pupils with a retake each (once with «е» for
// «ё», once with a blank for the hyphen).
std::string classLog()
{
    return record(QStringLiteral("Иванов Пётр 7Б"), 85) // 1
        + record(QStringLiteral("Петрова Анна 7Б"), 100) // 2
        + record(QStringLiteral("Римский-Корсаков Николай 10А"), 48) // 3
        + record(QStringLiteral("Семенов Илья 5А"), 70) // 4
        + record(QStringLiteral("Иванов Петр 7Б"), 60) // 5
        + record(QStringLiteral("Орлов Сергей"), 52) // 6
        + record(QStringLiteral("Семёнова Ольга 10А"), 91) // 7
        + record(QStringLiteral("Римский Корсаков Николай 10А"), 75); // 8
}

class JournalFilterFixture
{
protected:
    JournalFilterFixture()
    {
        std::ofstream(log, std::ios::binary) << classLog();
        model.update(journal.refresh().kind);
        filter.setSourceModel(&model);
    }

    // The numbers of the records shown, in the order shown.
    std::vector<int> shown() const
    {
        std::vector<int> numbers;
        for (int row = 0; row < filter.rowCount(); ++row)
            numbers.push_back(filter.index(row, JournalModel::NumberColumn).data().toInt());
        return numbers;
    }

    // Drives the work to its end, as the event loop would; how many steps.
    int finish()
    {
        int steps = 0;
        while (filter.busy() && steps < 100000) {
            filter.step();
            ++steps;
        }
        EXPECT_FALSE(filter.busy());
        return steps;
    }

    void append(const std::string &bytes)
    {
        std::ofstream(log, std::ios::binary | std::ios::app) << bytes;
        model.update(journal.refresh().kind);
    }

    TempFolder folder;
    std::filesystem::path log = folder / "t2.txt";
    teacher::Journal journal{log};
    JournalModel model{journal};
    JournalFilter filter;
};

struct FilterCase
{
    const char *name;
    std::function<void(JournalFilter &)> choose;
    std::vector<int> expected;
};

void PrintTo(const FilterCase &c, std::ostream *out)
{
    *out << c.name;
}

const FilterCase kFilterCases[] = {
    {"Everything", [](JournalFilter &) {}, {1, 2, 3, 4, 5, 6, 7, 8}},
    {"OneClass", [](JournalFilter &f) { f.setSchoolClass(QStringLiteral("7Б")); }, {1, 2, 5}},
    {"WithoutClass", [](JournalFilter &f) { f.setSchoolClass(JournalFilter::withoutClass()); }, {6}},
    {"SearchFoldsYo", [](JournalFilter &f) { f.setSearch(QStringLiteral("семен")); }, {4, 7}},
    // «Петрова» holds «петр» too.
    {"SearchFoldsYoAndCase", [](JournalFilter &f) { f.setSearch(QStringLiteral("ПЁТР")); }, {1, 2, 5}},
    {"SearchFoldsHyphens", [](JournalFilter &f) { f.setSearch(QStringLiteral("римский корсаков")); }, {3, 8}},
    {"SearchFoldsBlanks", [](JournalFilter &f) { f.setSearch(QStringLiteral("Римский-Корсаков")); }, {3, 8}},
    {"SearchFindsNone", [](JournalFilter &f) { f.setSearch(QStringLiteral("Смирнов")); }, {}},
    {"LastAttempts", [](JournalFilter &f) { f.setAttemptChoice(teacher::AttemptChoice::Last); },
        {2, 4, 5, 6, 7, 8}},
    {"BestAttempts", [](JournalFilter &f) { f.setAttemptChoice(teacher::AttemptChoice::Best); },
        {1, 2, 4, 6, 7, 8}},
    {"FromARow", [](JournalFilter &f) { f.setFirstRow(5); }, {6, 7, 8}},
    {"ClassSearchAndBest",
        [](JournalFilter &f) {
            f.setSchoolClass(QStringLiteral("10А"));
            f.setSearch(QStringLiteral("корсаков"));
            f.setAttemptChoice(teacher::AttemptChoice::Best);
        },
        {8}},
    {"PercentDown", [](JournalFilter &f) { f.sort(JournalModel::PercentColumn, Qt::DescendingOrder); },
        {2, 7, 1, 8, 4, 5, 6, 3}},
    {"PercentUpInOneClass",
        [](JournalFilter &f) {
            f.sort(JournalModel::PercentColumn, Qt::AscendingOrder);
            f.setSchoolClass(QStringLiteral("10А"));
        },
        {3, 8, 7}},
    {"NumberDown", [](JournalFilter &f) { f.sort(JournalModel::NumberColumn, Qt::DescendingOrder); },
        {8, 7, 6, 5, 4, 3, 2, 1}},
    {"BackToTheFileOrder",
        [](JournalFilter &f) {
            f.sort(JournalModel::PercentColumn, Qt::DescendingOrder);
            f.sort(JournalModel::NumberColumn, Qt::AscendingOrder);
        },
        {1, 2, 3, 4, 5, 6, 7, 8}},
    {"BackToTheFileOrderOfOneClass",
        [](JournalFilter &f) {
            f.setSchoolClass(QStringLiteral("10А"));
            f.sort(JournalModel::PercentColumn, Qt::DescendingOrder);
            f.sort(JournalModel::LessonColumn, Qt::AscendingOrder);
        },
        {3, 7, 8}},
    // Alike rows stay in the file's order both ways.
    {"AttemptsDown", [](JournalFilter &f) { f.sort(JournalModel::AttemptsColumn, Qt::DescendingOrder); },
        {1, 3, 5, 8, 2, 4, 6, 7}},
    {"ClassUp", [](JournalFilter &f) { f.sort(JournalModel::ClassColumn, Qt::AscendingOrder); },
        {6, 4, 1, 2, 5, 3, 7, 8}},
    {"ClassDown", [](JournalFilter &f) { f.sort(JournalModel::ClassColumn, Qt::DescendingOrder); },
        {3, 7, 8, 1, 2, 5, 4, 6}},
    {"NameUpOfLastAttempts",
        [](JournalFilter &f) {
            f.setAttemptChoice(teacher::AttemptChoice::Last);
            f.sort(JournalModel::NameColumn, Qt::AscendingOrder);
        },
        {5, 6, 2, 8, 4, 7}},
    {"NameDownOfLastAttempts",
        [](JournalFilter &f) {
            f.sort(JournalModel::NameColumn, Qt::DescendingOrder);
            f.setAttemptChoice(teacher::AttemptChoice::Last);
        },
        {7, 4, 8, 2, 6, 5}},
    // A letter typed on narrows what is shown; one taken back widens it.
    {"SearchNarrowedThenWidened",
        [](JournalFilter &f) {
            f.setSearch(QStringLiteral("и"));
            f.setSearch(QStringLiteral("ив"));
            f.setSearch(QStringLiteral("и"));
        },
        {1, 3, 4, 5, 8}},
};

// A work per step of a few units makes a slice of every phase (filter,
// chunks, merges, placing); a large one does it all within the call.
class FilterOrder
    : public JournalFilterFixture
    , public ::testing::TestWithParam<std::tuple<FilterCase, int>>
{
};

TEST_P(FilterOrder, ShowsTheRowsChosenInTheirOrder)
{
    const auto &[c, work] = GetParam();
    filter.setWorkPerStep(work);
    filter.sort(JournalModel::NumberColumn, Qt::AscendingOrder);
    finish();
    c.choose(filter);
    finish();
    EXPECT_EQ(shown(), c.expected);
    EXPECT_TRUE(filter.workNote().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Cases, FilterOrder,
    ::testing::Combine(::testing::ValuesIn(kFilterCases), ::testing::Values(1, 3, 1000000)),
    [](const ::testing::TestParamInfo<FilterOrder::ParamType> &info) {
        return std::string(std::get<0>(info.param).name) + "_" + std::to_string(std::get<1>(info.param));
    });

class JournalFilterTest
    : public JournalFilterFixture
    , public ::testing::Test
{
};

// A journal of a few rows is filtered and sorted within the call.
TEST_F(JournalFilterTest, ASmallJournalIsDoneAtOnce)
{
    filter.setSearch(QStringLiteral("иванов"));
    EXPECT_FALSE(filter.busy());
    EXPECT_EQ(shown(), (std::vector<int>{1, 5}));
    filter.sort(JournalModel::PercentColumn, Qt::AscendingOrder);
    EXPECT_FALSE(filter.busy());
    EXPECT_EQ(shown(), (std::vector<int>{5, 1}));
}

// Until the new order is complete the old one is shown and the note says
// why; then it comes at once, the current row going with its record.
TEST_F(JournalFilterTest, ShowsTheOldOrderUntilTheNewOneIsSwappedIn)
{
    filter.setWorkPerStep(2);
    const QPersistentModelIndex current = filter.index(1, JournalModel::NameColumn); // record 2
    QSignalSpy notes(&filter, &JournalFilter::workChanged);
    QSignalSpy swaps(&filter, &QAbstractItemModel::layoutChanged);
    filter.sort(JournalModel::PercentColumn, Qt::DescendingOrder);
    ASSERT_TRUE(filter.busy());
    EXPECT_EQ(filter.workNote(), QStringLiteral("Сортировка…"));
    filter.step();
    EXPECT_EQ(shown(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(swaps.count(), 0);
    EXPECT_GT(finish(), 1);
    EXPECT_EQ(shown(), (std::vector<int>{2, 7, 1, 8, 4, 5, 6, 3}));
    EXPECT_EQ(swaps.count(), 1);
    EXPECT_EQ(current.row(), 0);
    EXPECT_EQ(current.column(), JournalModel::NameColumn);
    EXPECT_TRUE(filter.workNote().isEmpty());
    ASSERT_EQ(notes.count(), 2);
    EXPECT_EQ(notes.at(1).at(0).toString(), QString());

    filter.setSearch(QStringLiteral("Петрова"));
    EXPECT_EQ(filter.workNote(), QStringLiteral("Поиск…"));
    finish();
    EXPECT_EQ(current.row(), 0);
    filter.setSearch(QStringLiteral("Орлов"));
    finish();
    EXPECT_FALSE(current.isValid()); // its record no longer shown
}

// A search typed on before the last one is done drops it: only the newest
// is worked out and swapped in.
TEST_F(JournalFilterTest, ANewerSearchDropsTheOneUnderWay)
{
    filter.setWorkPerStep(1);
    QSignalSpy swaps(&filter, &QAbstractItemModel::layoutChanged);
    filter.setSearch(QStringLiteral("ов"));
    filter.step();
    filter.setSearch(QStringLiteral("овна"));
    filter.step();
    filter.setSearch(QStringLiteral("Семён"));
    ASSERT_TRUE(filter.busy());
    // Eight rows to look at, one a step, and each compared once or twice.
    EXPECT_LT(finish(), 30);
    EXPECT_EQ(shown(), (std::vector<int>{4, 7}));
    EXPECT_EQ(swaps.count(), 1);
}

struct ArrivalCase
{
    const char *name;
    std::function<void(JournalFilter &)> choose;
    std::string record;
    // The order shown while the work goes on, and once it is done.
    std::vector<int> meanwhile;
    std::vector<int> expected;
};

void PrintTo(const ArrivalCase &c, std::ostream *out)
{
    *out << c.name;
}

const ArrivalCase kArrivalCases[] = {
    {"SortedByPercent", [](JournalFilter &f) { f.sort(JournalModel::PercentColumn, Qt::DescendingOrder); },
        record(QStringLiteral("Новиков Денис 7Б"), 80), {1, 2, 3, 4, 5, 6, 7, 8},
        {2, 7, 1, 9, 8, 4, 5, 6, 3}},
    {"LastAttemptsSortedByName",
        [](JournalFilter &f) {
            f.setAttemptChoice(teacher::AttemptChoice::Last);
            f.sort(JournalModel::NameColumn, Qt::AscendingOrder);
        },
        record(QStringLiteral("Абрамов Денис 7Б"), 80), {1, 2, 3, 4, 5, 6, 7, 8}, {9, 5, 6, 2, 8, 4, 7}},
    // A retake makes the earlier attempt no longer the last.
    {"LastAttempts", [](JournalFilter &f) { f.setAttemptChoice(teacher::AttemptChoice::Last); },
        record(QStringLiteral("Петрова Анна 7Б"), 40), {1, 2, 3, 4, 5, 6, 7, 8}, {4, 5, 6, 7, 8, 9}},
    // The retake's pupil now has two attempts, and so both rows go up.
    {"SortedByAttempts", [](JournalFilter &f) { f.sort(JournalModel::AttemptsColumn, Qt::DescendingOrder); },
        record(QStringLiteral("Орлов Сергей"), 90), {1, 2, 3, 4, 5, 6, 7, 8}, {1, 3, 5, 6, 8, 9, 2, 4, 7}},
};

class RecordArriving
    : public JournalFilterFixture
    , public ::testing::TestWithParam<ArrivalCase>
{
};

TEST_P(RecordArriving, DuringTheWorkJoinsTheNewOrder)
{
    const ArrivalCase &c = GetParam();
    filter.setWorkPerStep(1);
    c.choose(filter);
    ASSERT_TRUE(filter.busy());
    for (int step = 0; step < 5; ++step)
        filter.step();
    ASSERT_TRUE(filter.busy());
    append(c.record);
    EXPECT_EQ(shown(), c.meanwhile);
    finish();
    EXPECT_EQ(shown(), c.expected);
}

// Once the order is complete, a record that comes in goes to its place.
TEST_P(RecordArriving, AfterTheWorkGoesToItsPlace)
{
    const ArrivalCase &c = GetParam();
    filter.setWorkPerStep(1);
    c.choose(filter);
    finish();
    append(c.record);
    EXPECT_FALSE(filter.busy());
    EXPECT_EQ(shown(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, RecordArriving, ::testing::ValuesIn(kArrivalCases),
    [](const ::testing::TestParamInfo<ArrivalCase> &info) { return std::string(info.param.name); });

} // namespace
