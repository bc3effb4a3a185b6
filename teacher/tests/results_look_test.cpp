// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The teacher's window as it looks and as it is worked by keyboard, on a
// journal of four classes with retakes and a damaged line: the system's
// style, no focus mark before a key, every column whole at 1024 pixels,
// one row height, the tables' tops level, the chart's axis, a table's row
// said on entering it, sorting by Ctrl and a number, the filter's value said.

#include "grade_chart.h"
#include "journal_model.h"
#include "results_tab.h"
#include "teacher_window.h"
#include "teacher_window_testing.h"

#include "journal_record.h"
#include "log_bytes.h"
#include "temp_folder.h"
#include "testing/announcements.h"
#include "testing/keyboard.h"

#include "platform/application.h"
#include "platform/focusmark.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QProxyStyle>
#include <QScrollBar>
#include <QSettings>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <fstream>

namespace {

using biotest::tests::TempFolder;
using Model = teacher::JournalModel;

// The teacher's program draws its windows in the system's look; so do the
// tests of its windows.
class TeacherLook : public ::testing::Environment
{
public:
    void SetUp() override { kit::Application::setLook(kit::Look::System); }
};
[[maybe_unused]] const auto *const kTeacherLook = ::testing::AddGlobalTestEnvironment(new TeacherLook);

using teacher::tests::record;

// Four classes of six, the longest name among them, two retakes and a line
// of bytes that are no text.
std::string classroomLog()
{
    const QStringList names = {QStringLiteral("Иванов Пётр"), QStringLiteral("Петрова Анна"),
        QStringLiteral("Римский-Корсаков Николай"), QStringLiteral("Кузнецова Мария"),
        QStringLiteral("Орлов Сергей"), QStringLiteral("Смирнова Дарья")};
    std::string log;
    int percentage = 31;
    for (const QString &schoolClass :
        {QStringLiteral("7А"), QStringLiteral("7Б"), QStringLiteral("8А"), QStringLiteral("10А")}) {
        for (const QString &name : names) {
            log += record(name + QLatin1Char(' ') + schoolClass, percentage);
            percentage = 30 + (percentage * 7) % 71;
        }
        log += record(names[1] + QLatin1Char(' ') + schoolClass, 100);
    }
    return log + std::string("\0\x01zz\r\n", 6);
}

QString styleName()
{
    const auto *proxy = qobject_cast<const QProxyStyle *>(QApplication::style());
    return (proxy ? proxy->baseStyle() : QApplication::style())->name().toLower();
}

class ResultsLookTest : public ::testing::Test
{
protected:
    ResultsLookTest()
        : settings(QString::fromStdString((folder / "teacher.ini").u8string()), QSettings::IniFormat)
    {
        // Each case starts as the program does, before any key is pressed.
        kit::KeyboardUseTesting::forget();
        std::ofstream(folder / "t2.txt", std::ios::binary) << classroomLog();
        window.openFolder(folder.path());
    }

    // The window on a screen of `width` by `height`, as the window system
    // gives it all of that.
    void showAt(int width, int height)
    {
        window.resize(width, height);
        kit::tests::showActive(&window);
        QApplication::processEvents();
    }

    template<class Widget>
    Widget *child(const char *name) const
    {
        auto *widget = window.findChild<Widget *>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    QTableView *journal() const { return child<QTableView>("journalTable"); }
    QTableWidget *summary() const { return child<QTableWidget>("summaryTable"); }
    QString said() const { return kit::tests::lastAnnouncement(&window); }

    TempFolder folder;
    QSettings settings;
    teacher::TeacherWindow window{settings};
};

TEST_F(ResultsLookTest, TheTeachersProgramIsDrawnInTheSystemsStyle)
{
#ifdef Q_OS_WIN
    EXPECT_EQ(styleName(), QStringLiteral("windowsvista"));
#else
    EXPECT_EQ(styleName(), QStringLiteral("fusion"));
#endif
    // The pupils' programs keep the classic look.
    kit::Application::setLook(kit::Look::Classic);
    EXPECT_EQ(styleName(), QStringLiteral("windows"));
    kit::Application::setLook(kit::Look::System);
}

// The window opens with the keyboard on the «Результаты» tab, drawn as it
// is without the focus; a key pressed brings the style's focus mark.
TEST_F(ResultsLookTest, NoFocusMarkUntilAKeyIsPressed)
{
    showAt(1024, 720);
    auto *tabs = window.findChild<QTabWidget *>(QString())->tabBar();
    tabs->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(tabs->hasFocus());
    const QImage focused = tabs->grab().toImage();
    tabs->clearFocus();
    const QImage unfocused = tabs->grab().toImage();
    EXPECT_EQ(focused, unfocused) << "a focus mark before any key";

    tabs->setFocus(Qt::OtherFocusReason);
    kit::tests::pressKey(Qt::Key_Shift);
    EXPECT_NE(tabs->grab().toImage(), unfocused) << "no focus mark after a key";
}

// Each column of a table is at least as wide as its heading and its widest
// text, and all of them lie inside the table: nothing cut, nothing to
// scroll to.
void expectEveryColumnWhole(const QTableView *table)
{
    const QHeaderView *header = table->horizontalHeader();
    EXPECT_EQ(table->horizontalScrollBar()->maximum(), 0) << table->objectName().toStdString();
    EXPECT_LE(header->length(), table->viewport()->width()) << table->objectName().toStdString();
    for (int column = 0; column < header->count(); ++column) {
        const QString title = table->model()->headerData(column, Qt::Horizontal).toString();
        EXPECT_GE(header->sectionSize(column), header->sectionSizeHint(column))
            << table->objectName().toStdString() << ": heading «" << title.toStdString() << "» cut";
        EXPECT_GE(header->sectionSize(column),
            static_cast<const QAbstractItemView *>(table)->sizeHintForColumn(column))
            << table->objectName().toStdString() << ": a cell of «" << title.toStdString() << "» cut";
    }
}

// The screen's width at 100 % and at 200 % scale (QT_SCALE_FACTOR=2, as
// teacher.window_look_at_200 runs it): 1024 × 768 (with a window manager's
// title bar and a taskbar, 700 are left), and a 1920-pixel screen at 200 %,
// 960 wide, where the journal may scroll but the summary does not.
TEST_F(ResultsLookTest, EveryColumnFitsAt1024By768)
{
    // This lesson's rows, in bold, the longest name among them.
    std::ofstream(folder / "t2.txt", std::ios::binary | std::ios::app)
        << record(QStringLiteral("Римский-Корсаков Николай 10А"), 100);
    teacher::TeacherWindow::Testing::resultsTab(window)->refresh();
    showAt(1024, 700);
    ASSERT_TRUE(journal()
                    ->model()
                    ->index(journal()->model()->rowCount() - 1, 0)
                    .data(Qt::FontRole)
                    .value<QFont>()
                    .bold());
    expectEveryColumnWhole(journal());
    expectEveryColumnWhole(summary());
    // Every class and the whole, without scrolling down.
    EXPECT_EQ(summary()->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(summary()->rowCount(), 5);
}

TEST_F(ResultsLookTest, TheSummaryFitsOnAScreen960Wide)
{
    showAt(960, 520);
    expectEveryColumnWhole(summary());
}

// The journal's name column shows the name alone where the class column
// shows the class.
TEST_F(ResultsLookTest, TheNameWithoutTheClassBesideTheClassColumn)
{
    const QAbstractItemModel *rows = journal()->model();
    ASSERT_GT(rows->rowCount(), 2);
    EXPECT_EQ(rows->headerData(Model::NameColumn, Qt::Horizontal).toString(), QStringLiteral("Ученик"));
    EXPECT_EQ(
        rows->index(2, Model::NameColumn).data().toString(), QStringLiteral("Римский-Корсаков Николай"));
    EXPECT_EQ(rows->index(2, Model::ClassColumn).data().toString(), QStringLiteral("7А"));
}

TEST_F(ResultsLookTest, OneRowHeightAndTheTablesTopsLevel)
{
    showAt(1024, 700);
    auto *questions = child<QTableWidget>("questionsTable");
    const int height = journal()->rowHeight(0);
    EXPECT_GE(height, journal()->fontMetrics().height() + 4);
    EXPECT_EQ(summary()->rowHeight(0), height);
    questions->setRowCount(1);
    EXPECT_EQ(questions->rowHeight(0), height);
    EXPECT_EQ(journal()->horizontalHeader()->height(), summary()->horizontalHeader()->height());
    EXPECT_EQ(journal()->mapTo(&window, QPoint(0, 0)).y(), summary()->mapTo(&window, QPoint(0, 0)).y());
    // The summary's tabs stand above its table, not beside the journal's.
    const QTabBar *views = child<QTabBar>("resultViewTabs");
    EXPECT_LE(
        views->mapTo(&window, QPoint(0, views->height())).y(), summary()->mapTo(&window, QPoint(0, 0)).y());
}

// Ctrl and a column's number sort by that column, again the other way, and
// say so; the sort is the one a click on the heading makes.
TEST_F(ResultsLookTest, CtrlAndAColumnsNumberSortsByIt)
{
    showAt(1024, 700);
    journal()->setFocus(Qt::OtherFocusReason);
    const auto percentages = [this] {
        QList<int> values;
        for (int row = 0; row < journal()->model()->rowCount(); ++row)
            values << journal()->model()->index(row, Model::PercentColumn).data().toInt();
        return values;
    };
    QTest::keyClick(journal(), Qt::Key_4, Qt::ControlModifier);
    QList<int> values = percentages();
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
    EXPECT_EQ(journal()->horizontalHeader()->sortIndicatorSection(), Model::PercentColumn);
    EXPECT_EQ(said(), QStringLiteral("Сортировка: Процент, по возрастанию."));

    QTest::keyClick(journal(), Qt::Key_4, Qt::ControlModifier);
    values = percentages();
    EXPECT_TRUE(std::is_sorted(values.rbegin(), values.rend()));
    EXPECT_EQ(said(), QStringLiteral("Сортировка: Процент, по убыванию."));

    // From the filter too, not only in the table.
    child<QComboBox>("classChoice")->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_2, Qt::ControlModifier);
    EXPECT_EQ(journal()->horizontalHeader()->sortIndicatorSection(), Model::NameColumn);
    EXPECT_EQ(said(), QStringLiteral("Сортировка: Ученик, по возрастанию."));
}

// Entering a table by Tab says its name and the row the keyboard stands on,
// each cell after its heading; a table with no current row gets one.
TEST_F(ResultsLookTest, EnteringATableSaysItsCurrentRow)
{
    showAt(1024, 700);
    journal()->setCurrentIndex(journal()->model()->index(2, 0));
    child<QComboBox>("periodChoice")->setFocus(Qt::TabFocusReason);
    // The lesson's time is disabled without the detail journal: Tab goes on
    // to the journal.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), journal());
    EXPECT_EQ(said(),
        QStringLiteral("Результаты учеников, №: 3, Ученик: Римский-Корсаков Николай, Класс: 7А, Процент: %1, "
                       "Оценка: %2, Отметка: %3, Попыток: 1; строка 3 из 28.")
            .arg(journal()->model()->index(2, Model::PercentColumn).data().toString(),
                journal()->model()->index(2, Model::GradeColumn).data().toString(),
                journal()->model()->index(2, Model::MarkColumn).data().toString()));

    ASSERT_FALSE(summary()->currentIndex().isValid());
    summary()->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(summary()->currentIndex().isValid());
    EXPECT_EQ(said(),
        QStringLiteral("Итоги по классам, Класс: 7А, Учеников: 6, Средний %: %1, Отлично: %2, Хорошо: %3, "
                       "Удовл.: %4, Неуд.: %5; строка 1 из 5.")
            .arg(summary()->item(0, 2)->text(), summary()->item(0, 3)->text(), summary()->item(0, 4)->text(),
                summary()->item(0, 5)->text(), summary()->item(0, 6)->text()));
}

// A filter chosen by keyboard says what it shows now, its value included.
TEST_F(ResultsLookTest, TheClassChosenIsSaidWithTheRowsShown)
{
    showAt(1024, 700);
    auto *classes = child<QComboBox>("classChoice");
    // A screen reader reads the box by its caption: the value goes with it.
    const auto caption = [this, classes]() -> QString {
        for (const QLabel *label : window.findChildren<QLabel *>())
            if (label->buddy() == classes)
                return label->accessibleName();
        return {};
    };
    EXPECT_EQ(caption(), QStringLiteral("Класс: все классы"));
    classes->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(classes, Qt::Key_Down);
    EXPECT_EQ(classes->currentText(), QStringLiteral("7А"));
    EXPECT_EQ(caption(), QStringLiteral("Класс: 7А"));
    EXPECT_EQ(said(), QStringLiteral("Показаны: класс 7А — записей: 7."));
    auto *attempts = child<QComboBox>("attemptChoice");
    attempts->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(attempts, Qt::Key_Down);
    EXPECT_EQ(said(), QStringLiteral("Показаны: класс 7А, последняя попытка ученика — записей: 6."));
}

// The axis is marked from 0 past the highest bar in steps of 1, 2 or 5
// times a power of ten, never more than four steps.
struct AxisCase
{
    std::size_t highest;
    std::vector<std::size_t> marks;
};

class GradeChartAxis : public ::testing::TestWithParam<AxisCase>
{
};

TEST_P(GradeChartAxis, MarksFromZeroPastTheHighestBar)
{
    EXPECT_EQ(teacher::GradeChart::axisMarks(GetParam().highest), GetParam().marks);
}

INSTANTIATE_TEST_SUITE_P(Counts, GradeChartAxis,
    ::testing::Values(AxisCase{0, {0, 1}}, AxisCase{3, {0, 1, 2, 3}}, AxisCase{4, {0, 1, 2, 3, 4}},
        AxisCase{5, {0, 2, 4, 6}}, AxisCase{8, {0, 2, 4, 6, 8}}, AxisCase{9, {0, 5, 10}},
        AxisCase{29, {0, 10, 20, 30}}, AxisCase{31, {0, 10, 20, 30, 40}}, AxisCase{121, {0, 50, 100, 150}}));

} // namespace
