// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "results_tab.h"

#include "attempts_dialog.h"
#include "controls.h"
#include "damage_model.h"
#include "grade_chart.h"
#include "journal_filter.h"
#include "journal_model.h"
#include "named_choice.h"
#include "report_printer.h"
#include "short_cell_delegate.h"
#include "sort_keys.h"
#include "table_entry.h"
#include "table_look.h"

#include "teacher/class_summary.h"
#include "teacher/csv_table.h"

#include "biotest/grading.h"
#include "teacher/question_facility.h"
#include "teacher/report_rights.h"

#include "platform/announcement.h"
#include "platform/dialogs.h"
#include "platform/fromutf8.h"
#include "platform/taborder.h"

#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QStyle>
#include <QTabBar>
#include <QTableView>
#include <QTableWidget>
#include <QTextDocument>
#include <QTime>
#include <QTimeEdit>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace teacher {

namespace {

// The file watch misses changes on network folders, which send no events;
// a look this often catches them.
constexpr int kCheckIntervalMs = 1000;

// These are texts for the eye; which class is chosen is told by the item's data, not by its text.
const QString kAllClasses = QStringLiteral("все классы");
const QString kWithoutClass = QStringLiteral("без класса");

// The table's grade headings come from the chart's function, so the two name a grade alike.
QString gradeColumnTitle(std::size_t grade)
{
    return GradeChart::shortGradeName(grade);
}

// Goes through UTF-8 rather than the path's native narrow encoding, so Cyrillic folder names do
// not depend on the system's code page.
QString pathText(const std::filesystem::path &path)
{
    return kit::fromUtf8(path.u8string());
}

// The switch has no default, so a compiler can warn when a new scope is left out; All breaks out
// to the last return.
QString summaryName(const ClassSummary &summary)
{
    switch (summary.scope) {
    case ClassSummary::Scope::OneClass:
        return kit::fromUtf8(summary.schoolClass);
    case ClassSummary::Scope::WithoutClass:
        return QStringLiteral("без класса");
    case ClassSummary::Scope::All:
        break;
    }
    return QStringLiteral("все");
}

QString meanText(double mean)
{
    // One decimal in the locale's form: 66.67 reads «66,7» where the decimal mark is a comma.
    return QLocale().toString(mean, 'f', 1);
}

QStringList summaryHeaders()
{
    // Three fixed columns come first, so grade g stands in column 3 + g. summaryCells gives its
    // cells in this same order, and setUpSummaryTable counts on the 3 for its tips.
    return {QStringLiteral("Класс"), QStringLiteral("Учеников"), QStringLiteral("Средний %"),
        gradeColumnTitle(0), gradeColumnTitle(1), gradeColumnTitle(2), gradeColumnTitle(3)};
}

QStringList summaryCells(const ClassSummary &summary)
{
    QStringList cells = {
        summaryName(summary), QString::number(summary.pupils), meanText(summary.meanPercentage)};
    for (const std::size_t count : summary.gradeCounts)
        cells << QString::number(count);
    return cells;
}

// Where a report is offered first: the teacher's Documents, out of the
// pupils' reach, rather than the test folder they share.
QString documentsFile(const QString &name)
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // When the system names no Documents folder the bare file name is offered, which leaves the
    // starting folder to the dialog.
    return documents.isEmpty() ? name : QDir(documents).filePath(name);
}

} // namespace

using namespace controls;

// The widgets are made as children of the tab and so are deleted with it. The journal is not read
// here: the source and the models come with openFolder, which also starts the timer. After that
// the timer and the watcher lead to refresh, refresh to finishLook, and that to updateLesson,
// which refills the summaries, the questions and the status.
ResultsTab::ResultsTab(const std::filesystem::path &folder, QWidget *parent)
    : QWidget(parent)
    , m_folder(folder)
    , m_filter(new JournalFilter(this))
    , m_folderLine(lineEdit(this, "folderLine"))
    , m_chooseButton(button(this, "chooseFolderButton", QStringLiteral("Другая папка…")))
    , m_statusLabel(label(this, "statusLabel"))
    , m_classChoice(new QComboBox(this))
    , m_searchLine(lineEdit(this, "searchLine"))
    , m_attemptChoice(new QComboBox(this))
    , m_periodChoice(new QComboBox(this))
    , m_lessonTime(new QTimeEdit(this))
    , m_lessonNote(label(this, "lessonNote"))
    , m_table(new QTableView(this))
    , m_damageCaption(new QLabel(QStringLiteral("Строки журнала, которые не складываются в запись:"), this))
    , m_damageList(new QListView(this))
    , m_summaryTable(new QTableWidget(0, static_cast<int>(summaryHeaders().size()), this))
    , m_chart(new GradeChart(this))
    , m_viewTabs(new QTabBar(this))
    , m_views(new QStackedWidget(this))
    , m_questionsNote(label(this, "questionsNote"))
    , m_questionsTable(new QTableWidget(0, 4, this))
    , m_attemptsButton(button(this, "attemptsButton", QStringLiteral("Попытки &ученика…")))
    , m_csvButton(button(this, "csvButton", QStringLiteral("Сохранить в &CSV…")))
    , m_printButton(button(this, "printButton", QStringLiteral("П&ечать…")))
    , m_pdfButton(button(this, "pdfButton", QStringLiteral("Сохранить в &PDF…")))
{
    setUpFolderAndStatus();
    setUpFilter();
    setUpJournalTable();
    setUpDamageList();
    setUpSummaryTable();
    // The button and activating a row (Enter or a double click on most platforms) open the same
    // dialog, for the table's current row.
    connect(m_attemptsButton, &QPushButton::clicked, this, &ResultsTab::showAttempts);
    connect(m_table, &QTableView::activated, this, &ResultsTab::showAttempts);
    connect(m_csvButton, &QPushButton::clicked, this, &ResultsTab::saveCsv);
    connect(m_printButton, &QPushButton::clicked, this, &ResultsTab::print);
    connect(m_pdfButton, &QPushButton::clicked, this, &ResultsTab::savePdf);
    layOut();

    // Tab goes as the eye reads, top to bottom, left to right.
    kit::setTabOrder({m_folderLine, m_chooseButton, m_statusLabel, m_classChoice, m_searchLine,
        m_attemptChoice, m_periodChoice, m_lessonTime, m_table, m_damageList, m_viewTabs, m_summaryTable,
        m_questionsTable, m_attemptsButton, m_csvButton, m_printButton, m_pdfButton});

    // The casts give the braced list one element type; three different pointer types could not
    // form it.
    for (QAbstractItemView *table :
        {static_cast<QAbstractItemView *>(m_table), static_cast<QAbstractItemView *>(m_summaryTable),
            static_cast<QAbstractItemView *>(m_questionsTable)})
        sayRowOnEntry(table);
    sortByKeyboard(m_table, this);

    m_timer.setInterval(kCheckIntervalMs);
    // Three signals share one slot, so refresh has to bear being called at any moment, also when
    // nothing changed or while a long log is still being read.
    connect(&m_timer, &QTimer::timeout, this, &ResultsTab::refresh);
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &ResultsTab::refresh);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &ResultsTab::refresh);
}

void ResultsTab::setUpFolderAndStatus()
{
    // The folder is picked through the button alone; the line just shows it and lets it be copied.
    m_folderLine->setReadOnly(true);
    connect(m_chooseButton, &QPushButton::clicked, this, &ResultsTab::chooseFolder);
    m_statusLabel->setWordWrap(true);
    // Reached by Tab and read as any text, so that what the journal last
    // found can be heard again.
    m_statusLabel->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_statusLabel->setFocusPolicy(Qt::TabFocus);
}

void ResultsTab::setUpFilter()
{
    m_classChoice->setObjectName(QStringLiteral("classChoice"));
    // The data of an item is what the filter gets: empty for all classes,
    // JournalFilter::withoutClass() for pupils without one, otherwise the class name. The first
    // item is added before the signal is connected, so filling the box does not set off a filter
    // pass.
    m_classChoice->addItem(kAllClasses, QString());
    m_classChoice->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // The filter is changed first, because sayShown counts the rows it leaves.
    connect(m_classChoice, &QComboBox::currentIndexChanged, this, [this] {
        m_filter->setSchoolClass(m_classChoice->currentData().toString());
        updateSummaries();
        sayShown();
    });
    m_searchLine->setClearButtonEnabled(true);
    // The search goes straight to the filter and does not touch the summaries, which are counted
    // from the journal model. The questions view does follow it, through layoutChanged below.
    connect(m_searchLine, &QLineEdit::textChanged, m_filter, &JournalFilter::setSearch);
    connect(m_filter, &QAbstractItemModel::layoutChanged, this, &ResultsTab::updateQuestions);

    m_attemptChoice->setObjectName(QStringLiteral("attemptChoice"));
    // attemptChoice() goes by the position of these items: 0 is no choice, 1 the last attempt, 2
    // the best. A new item or another order has to be matched there.
    m_attemptChoice->addItem(QStringLiteral("все"));
    m_attemptChoice->addItem(QStringLiteral("последняя у ученика"));
    m_attemptChoice->addItem(QStringLiteral("лучшая у ученика"));
    m_attemptChoice->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    connect(m_attemptChoice, &QComboBox::currentIndexChanged, this, [this] {
        m_filter->setAttemptChoice(attemptChoice());
        updateSummaries();
        sayShown();
    });

    m_periodChoice->setObjectName(QStringLiteral("periodChoice"));
    // lessonOnly() takes index 1 for the lesson, so the order of these two items matters.
    m_periodChoice->addItem(QStringLiteral("все записи"));
    m_periodChoice->addItem(QStringLiteral("этот урок"));
    m_periodChoice->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // updateLesson is forced here: the lesson's first row has not moved, yet the filter has to
    // start at another row. It refreshes the summaries itself.
    connect(m_periodChoice, &QComboBox::currentIndexChanged, this, [this] {
        updateLesson(true);
        sayShown();
    });
    m_lessonTime->setObjectName(QStringLiteral("lessonTime"));
    m_lessonTime->setDisplayFormat(QStringLiteral("HH:mm"));
    // The time is set before timeChanged is connected: updateLesson needs the source and the
    // model, which do not exist until openFolder has run.
    m_lessonTime->setTime(QTime(0, 0));
    m_lessonTime->setAccessibleName(QStringLiteral("Начало урока"));
    connect(m_lessonTime, &QTimeEdit::timeChanged, this, [this] { updateLesson(true); });
}

bool ResultsTab::lessonOnly() const
{
    return m_periodChoice->currentIndex() == 1;
}

// No value means that every attempt is shown. updateSummaries still needs one record for each
// pupil and then takes the last attempt.
std::optional<AttemptChoice> ResultsTab::attemptChoice() const
{
    switch (m_attemptChoice->currentIndex()) {
    case 1:
        return AttemptChoice::Last;
    case 2:
        return AttemptChoice::Best;
    default:
        return std::nullopt;
    }
}

void ResultsTab::setUpJournalTable()
{
    m_table->setObjectName(QStringLiteral("journalTable"));
    m_table->setAccessibleName(QStringLiteral("Результаты учеников"));
    m_table->setModel(m_filter);
    m_table->setSortingEnabled(true);
    // Ascending record numbers leave the newest record at the bottom, the end that the handlers
    // below scroll to.
    m_table->sortByColumn(JournalModel::NumberColumn, Qt::AscendingOrder);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the table for the next control instead of walking through its cells; the tab
    // order set in the constructor depends on it.
    m_table->setTabKeyNavigation(false);
    useTeacherRows(m_table);
    // The delegates change what is drawn in the cell, not the model's data, so printing, which
    // reads the data, gets the model's own text. The table is their parent and deletes them.
    m_table->setItemDelegateForColumn(
        JournalModel::GradeColumn, new ShortCellDelegate(&ShortCellDelegate::shortGrade, m_table));
    m_table->setItemDelegateForColumn(
        JournalModel::LessonColumn, new ShortCellDelegate(&ShortCellDelegate::checkMark, m_table));
    m_table->horizontalHeader()->setToolTip(QStringLiteral(
        "Щелчок по заголовку сортирует таблицу; с клавиатуры — Ctrl и номер столбца (Ctrl+1 — «№»)."));
    // A pupil who just finished is seen without scrolling: a view that was
    // at its end when rows came in goes on to the new end.
    connect(m_filter, &QAbstractItemModel::rowsAboutToBeInserted, this, [this] {
        const QScrollBar *bar = m_table->verticalScrollBar();
        // This has to be noted before the rows go in, because the bar's maximum grows with them.
        // At 40 of 40 the view follows; at 25 of 40 the teacher is reading older rows and the view
        // stays. With no scrolling at all, 0 of 0 counts as the end.
        m_followEnd = bar->value() == bar->maximum();
    });
    connect(m_filter, &QAbstractItemModel::rowsInserted, this, [this] {
        if (m_followEnd)
            m_table->scrollToBottom();
    });
    // A reset loses the scroll position, so a journal opened or read anew starts at its end.
    connect(m_filter, &QAbstractItemModel::modelReset, this, [this] { m_table->scrollToBottom(); });
}

void ResultsTab::setUpDamageList()
{
    m_damageCaption->setObjectName(QStringLiteral("damageCaption"));
    m_damageList->setObjectName(QStringLiteral("damageList"));
    m_damageList->setAccessibleName(m_damageCaption->text());
    m_damageCaption->setBuddy(m_damageList);
    m_damageList->setMaximumHeight(90);
    // One line per entry, of one height: a journal with thousands of
    // damaged lines is listed without measuring each.
    m_damageList->setUniformItemSizes(true);
    m_damageList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Caption and list stay hidden until updateDamage finds rows in the damage model.
    m_damageCaption->hide();
    m_damageList->hide();
}

void ResultsTab::setUpSummaryTable()
{
    m_summaryTable->setObjectName(QStringLiteral("summaryTable"));
    m_summaryTable->setAccessibleName(QStringLiteral("Итоги по классам"));
    m_summaryTable->setHorizontalHeaderLabels(summaryHeaders());
    m_summaryTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_summaryTable->setTabKeyNavigation(false);
    useTeacherRows(m_summaryTable);
    // No scroll bar is needed, because fitSummary makes the table at least as wide as its columns
    // together.
    m_summaryTable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_summaryTable->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The grade columns by their short names; the whole word when pointed at.
    for (int grade = 0; grade < static_cast<int>(kGradeCount); ++grade)
        m_summaryTable->horizontalHeaderItem(3 + grade)->setToolTip(
            kit::fromUtf8(gradeText(static_cast<std::size_t>(grade))).trimmed());
}

// The folder and the status on top; the filter, the journal and its damaged
// lines on the left, the summaries and the chart on the right, their tabs
// level with the filter and their tables' tops level with the journal's; the
// commands at the bottom.
void ResultsTab::layOut()
{
    auto *folderRow = new QHBoxLayout;
    folderRow->addWidget(buddyLabel(this, QStringLiteral("&Папка теста:"), m_folderLine));
    folderRow->addWidget(m_folderLine, 1);
    folderRow->addWidget(m_chooseButton);

    auto *filterRow = new QHBoxLayout;
    QLabel *classCaption = buddyLabel(this, QStringLiteral("&Класс:"), m_classChoice);
    nameWithValue(m_classChoice, classCaption);
    filterRow->addWidget(classCaption);
    filterRow->addWidget(m_classChoice);
    filterRow->addSpacing(12);
    filterRow->addWidget(buddyLabel(this, QStringLiteral("Поиск по &имени:"), m_searchLine));
    filterRow->addWidget(m_searchLine, 1);
    filterRow->addSpacing(12);
    QLabel *attemptCaption = buddyLabel(this, QStringLiteral("Поп&ытки:"), m_attemptChoice);
    nameWithValue(m_attemptChoice, attemptCaption);
    filterRow->addWidget(attemptCaption);
    filterRow->addWidget(m_attemptChoice);

    auto *lessonRow = new QHBoxLayout;
    QLabel *periodCaption = buddyLabel(this, QStringLiteral("Пока&зать:"), m_periodChoice);
    nameWithValue(m_periodChoice, periodCaption);
    lessonRow->addWidget(periodCaption);
    lessonRow->addWidget(m_periodChoice);
    lessonRow->addSpacing(12);
    lessonRow->addWidget(buddyLabel(this, QStringLiteral("Урок на&чался в:"), m_lessonTime));
    lessonRow->addWidget(m_lessonTime);
    m_lessonNote->setWordWrap(true);
    lessonRow->addWidget(m_lessonNote, 1);
    // «Поиск…» or «Сортировка…» while a long journal's rows are worked out,
    // in room kept for it so that nothing moves when it shows.
    auto *workNote = label(this, "workNote");
    workNote->setFixedWidth(workNote->fontMetrics().horizontalAdvance(QStringLiteral("Сортировка…")) + 8);
    connect(m_filter, &JournalFilter::workChanged, workNote, &QLabel::setText);
    lessonRow->addWidget(workNote);

    auto *filter = new QVBoxLayout;
    filter->addLayout(filterRow);
    filter->addLayout(lessonRow);

    auto *summaryPage = new QWidget(m_views);
    auto *summaryLayout = new QVBoxLayout(summaryPage);
    summaryLayout->setContentsMargins(0, 0, 0, 0);
    summaryLayout->addWidget(m_summaryTable, 2);
    summaryLayout->addWidget(m_chart, 3);
    // Pages and tabs are added in the same order, because the two are joined by index. The
    // summaries are 0 and the questions 1, the number updateQuestions tests for.
    m_views->addWidget(summaryPage);
    m_viewTabs->addTab(QStringLiteral("И&тоги"));

    auto *questionsPage = new QWidget(m_views);
    auto *questionsLayout = new QVBoxLayout(questionsPage);
    questionsLayout->setContentsMargins(0, 0, 0, 0);
    m_questionsNote->setWordWrap(true);
    questionsLayout->addWidget(m_questionsNote);
    questionsLayout->addWidget(m_questionsTable, 1);
    m_questionsTable->setObjectName(QStringLiteral("questionsTable"));
    m_questionsTable->setAccessibleName(QStringLiteral("По вопросам"));
    m_questionsTable->setHorizontalHeaderLabels({QStringLiteral("Вопрос"), QStringLiteral("Верно"),
        QStringLiteral("Чаще неверно"), QStringLiteral("Текст вопроса")});
    m_questionsTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_questionsTable->setTabKeyNavigation(false);
    useTeacherRows(m_questionsTable);
    m_questionsTable->horizontalHeader()->setStretchLastSection(true);
    m_views->addWidget(questionsPage);
    m_viewTabs->addTab(QStringLiteral("По &вопросам"));
    m_viewTabs->setObjectName(QStringLiteral("resultViewTabs"));
    m_viewTabs->setAccessibleName(QStringLiteral("Итоги и вопросы"));
    m_viewTabs->setExpanding(false);
    m_viewTabs->setDrawBase(false);
    m_views->setObjectName(QStringLiteral("resultViews"));
    // The bar and the stack drive each other, so either may be switched by code. This does not go
    // round in circles: neither signals a change when it is set to the index it already has.
    connect(m_viewTabs, &QTabBar::currentChanged, m_views, &QStackedWidget::setCurrentIndex);
    connect(m_views, &QStackedWidget::currentChanged, m_viewTabs, &QTabBar::setCurrentIndex);
    // The questions are not worked out while their page is hidden, so showing the page has to
    // start that work.
    connect(m_views, &QStackedWidget::currentChanged, this, &ResultsTab::updateQuestions);

    auto *damage = new QVBoxLayout;
    damage->addWidget(m_damageCaption);
    damage->addWidget(m_damageList);

    auto *middle = new QGridLayout;
    middle->addLayout(filter, 0, 0);
    middle->addWidget(m_viewTabs, 0, 1, Qt::AlignLeft | Qt::AlignBottom);
    middle->addWidget(m_table, 1, 0);
    // The views span two rows, beside both the journal and its damaged lines, so their height does
    // not change when the damage list appears.
    middle->addWidget(m_views, 1, 1, 2, 1);
    middle->addLayout(damage, 2, 0);
    middle->setVerticalSpacing(4);
    middle->setColumnStretch(0, 1);
    // The summaries take the room their columns need, the journal the rest.
    middle->setColumnStretch(1, 0);
    // Spare height goes to the journal's row; the filter and the damage list keep what they ask
    // for.
    middle->setRowStretch(1, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_attemptsButton);
    buttons->addWidget(m_csvButton);
    buttons->addWidget(m_printButton);
    buttons->addWidget(m_pdfButton);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(folderRow);
    layout->addWidget(m_statusLabel);
    layout->addLayout(middle, 1);
    layout->addLayout(buttons);
}

// Defined here, where the types behind the unique_ptr members are complete, as their deletion
// requires.
ResultsTab::~ResultsTab() = default;

std::filesystem::path ResultsTab::logFile() const
{
    return m_folder / "t2.txt";
}

// Drops what belonged to the previous folder and builds the source and both models anew, then
// takes the first look at once. It has to run before the filter's controls can be used, since
// their handlers reach into the source and the model.
void ResultsTab::openFolder()
{
    // The order matters: the views let go of the models, the models are destroyed, and just then
    // is the source replaced, because both models are built on the journal inside it.
    m_filter->setSourceModel(nullptr);
    m_damageList->setModel(nullptr);
    m_damage.reset();
    m_model.reset();
    m_source = std::make_unique<JournalSource>(m_folder);
    // -1 means that no look is under way. Without this a folder changed in the middle of a long
    // read would compare its rows with the old folder's count.
    m_rowsBeforeLook = -1;
    m_stepsInLook = 0;
    // With an empty list to compare with, checkRights can announce the new folder's open files
    // even if the old folder had the same ones.
    m_openFiles.clear();
    m_model = std::make_unique<JournalModel>(m_source->journal());
    m_damage = std::make_unique<DamageModel>(m_source->journal().contents());
    m_damageList->setModel(m_damage.get());
    m_filter->setSourceModel(m_model.get());
    // Widths from the longest text each column holds, not from measuring
    // every row, which would cost a long journal its quick opening.
    QHeaderView *header = m_table->horizontalHeader();
    // This lesson's rows are bold: the widths are a bold text's.
    QFont bold = m_table->font();
    // Bold text is usually wider, so widths taken from the plain font could cut this lesson's
    // rows.
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    // A column is as wide as its heading (with room for the sort mark) or
    // its widest text, whichever is wider.
    header->setSortIndicatorShown(true);
    const auto widthOf = [&](int column, const QString &widest) {
        return std::max(metrics.horizontalAdvance(widest) + 12, header->sectionSizeHint(column));
    };
    // Record numbers with a digit to spare, four at least.
    const QString widestNumber(std::max<qsizetype>(4, QString::number(m_model->rowCount()).size() + 1), u'0');
    // For 87 rows the widest number is taken as «0000», for 12345 rows as six zeros, so the column
    // need not grow with the next few records.
    header->resizeSection(JournalModel::NumberColumn, widthOf(JournalModel::NumberColumn, widestNumber));
    header->resizeSection(
        JournalModel::ClassColumn, widthOf(JournalModel::ClassColumn, QStringLiteral("10А")));
    header->resizeSection(
        JournalModel::PercentColumn, widthOf(JournalModel::PercentColumn, QStringLiteral("100")));
    header->resizeSection(
        JournalModel::GradeColumn, widthOf(JournalModel::GradeColumn, QStringLiteral("Отлично")));
    header->resizeSection(JournalModel::MarkColumn, widthOf(JournalModel::MarkColumn, QStringLiteral("5")));
    header->resizeSection(
        JournalModel::AttemptsColumn, widthOf(JournalModel::AttemptsColumn, QStringLiteral("10")));
    header->resizeSection(
        JournalModel::LessonColumn, widthOf(JournalModel::LessonColumn, QStringLiteral("✓")));
    // The name takes the room the others leave: a long one whole on a
    // screen 1024 pixels wide, shortened with «…» rather than a scroll bar
    // where the window is narrower.
    header->resizeSection(JournalModel::NameColumn,
        widthOf(JournalModel::NameColumn, QStringLiteral("Римский-Корсаков Николай")));
    header->setSectionResizeMode(JournalModel::NameColumn, QHeaderView::Stretch);
    m_folderLine->setText(pathText(m_folder));
    // The first look is taken now rather than a second later; the timer then repeats it.
    refresh();
    m_timer.start();
}

// Called at the end of a look. Adding a path that does not exist fails, so a journal not yet
// created is tried again after the next look; meanwhile the folder's watch and the timer notice it
// appear.
void ResultsTab::watch()
{
    // A watch on the file ends when the file is replaced; it is set again.
    const QString file = pathText(logFile());
    // The folder is watched too, since a file put in the journal's place shows up as a change of
    // the folder.
    const QString folder = pathText(m_folder);
    if (!m_watcher.files().contains(file))
        m_watcher.addPath(file);
    if (!m_watcher.directories().contains(folder))
        m_watcher.addPath(folder);
}

// Takes one step of reading. A look is one or more steps until step.done; the row count from
// before the first step is kept so that finishLook can tell how many records the whole look
// brought.
void ResultsTab::refresh()
{
    if (!m_source)
        return;
    // Set on the first step alone; later steps of the same look must not move the starting count,
    // or only the last step's rows would be announced as new.
    if (m_rowsBeforeLook < 0)
        m_rowsBeforeLook = m_model->rowCount();
    const JournalSource::Step step = m_source->step();
    ++m_stepsInLook;
    // The models are updated after each step, even an unfinished one, so rows appear while a long
    // log is still being read.
    m_model->update(step.change.kind);
    m_damage->update(step.change.kind);
    // The size may still be 0, and the percentage would then divide by zero. With 3 MB read of 12
    // the status shows 25 %.
    if (!step.done) {
        // A long log is read a step at a time, the window answering between.
        m_statusLabel->setText(step.change.size == 0
                ? QStringLiteral("Журнал читается…")
                : QStringLiteral("Журнал читается: %1 %…").arg(step.change.read * 100 / step.change.size));
        // The timer and the watcher can call refresh while a step is waiting in the queue. The
        // flag keeps one step queued at a time; without it each such call would start another
        // chain of steps.
        if (!m_stepQueued) {
            m_stepQueued = true;
            QTimer::singleShot(0, this, [this] {
                m_stepQueued = false;
                refresh();
            });
        }
        return;
    }
    // What a look read over several steps is taken in over turns of its
    // own, each a pass over every row.
    if (m_stepsInLook > 1) {
        // Zero timers let the window answer between these passes. finishLook is queued last, after
        // the class box is refilled, because the summaries and the chart read the chosen class
        // from it.
        QTimer::singleShot(0, this, &ResultsTab::updateDamage);
        QTimer::singleShot(0, this, &ResultsTab::updateClassChoice);
        // The step is copied, since it is a local that is gone by the time the timer fires. The
        // source is kept as a plain pointer to compare, not to use.
        QTimer::singleShot(0, this, [this, step, source = m_source.get()] {
            if (source == m_source.get()) // not another folder since
                finishLook(step);
        });
    } else {
        updateDamage();
        updateClassChoice();
        finishLook(step);
    }
}

// Ends a look: speaks of what came in, remembers it for the status, brings the lesson, summaries
// and status up to date, and renews the watches.
void ResultsTab::finishLook(const JournalSource::Step &step)
{
    m_stepsInLook = 0;
    const JournalChange &change = step.look;
    // Has to come before m_lastChange is replaced, because announceChange compares the new message
    // with the last one. The exchange hands over the starting row count and marks the look as
    // over.
    announceChange(change, std::exchange(m_rowsBeforeLook, -1));
    const bool changed = change.kind != JournalChange::Kind::Unchanged;
    // An unchanged look leaves the last change in place, so the message it carried stays in the
    // status when that is written again.
    if (changed || step.detailsChanged)
        m_lastChange = change;
    // Runs before updateLesson, whose status text includes the warning about open files. When
    // nothing changed, updateLesson returns early unless the lesson's first row has moved, so a
    // quiet second costs no recount.
    const bool rightsChanged = checkRights();
    updateLesson(changed || step.detailsChanged || rightsChanged);
    watch();
}

// With 30 rows before and 33 now, it says that 3 results are new and reads out the last of them,
// row 32. Otherwise a message is spoken just when it differs from the last one kept, so the same
// trouble met again is not repeated aloud.
void ResultsTab::announceChange(const JournalChange &change, int rowsBefore)
{
    if (change.kind == JournalChange::Kind::Appended && m_model->rowCount() > rowsBefore) {
        const JournalRecord &last = m_model->record(m_model->rowCount() - 1);
        const QString result = QStringLiteral("%1: %2 %, %3")
                                   .arg(kit::fromUtf8(last.nameAndClass))
                                   .arg(last.percentage)
                                   .arg(kit::fromUtf8(biotest::gradeWord(last.grade)));
        const int added = m_model->rowCount() - rowsBefore;
        kit::announce(this,
            added == 1 ? QStringLiteral("Новый результат. ") + result
                       : QStringLiteral("Новых результатов: %1, последний — ").arg(added) + result);
    } else if (!change.message.empty() && change.kind != JournalChange::Kind::Unchanged
        && change.message != m_lastChange.message)
        kit::announce(this, kit::fromUtf8(change.message));
}

// Returns true when the list of open files differs in any way, so that the status is rewritten,
// but speaks only when opensMore finds news: files that were closed up change the status silently.
bool ResultsTab::checkRights()
{
    std::vector<OpenFile> open = openClassFiles(m_folder);
    if (open == m_openFiles)
        return false;
    const bool news = opensMore(m_openFiles, open);
    m_openFiles = std::move(open);
    if (news)
        kit::announce(this, kit::fromUtf8(openFilesWarning(m_openFiles)));
    return true;
}

// Today's date and the time from the box are passed as text. The seconds are fixed at zero, so
// 08:30 becomes «08:30:00» and a record from the first second of that minute belongs to the
// lesson.
std::size_t ResultsTab::lessonStartRow() const
{
    return m_source->lessonStartRow(QDate::currentDate().toString(Qt::ISODate).toStdString(),
        m_lessonTime->time().toString(QStringLiteral("HH:mm:00")).toStdString());
}

// Finds where the lesson begins and, if that moved or force is set, passes it on to the model, the
// filter, the summaries and the status. Needs the source and the model made by openFolder.
void ResultsTab::updateLesson(bool force)
{
    // The detail journal may appear while the tab is open, so the time box, its note and its tip
    // are set again on each call, before the early return.
    const bool withDetails = m_source->hasDetails();
    m_lessonTime->setEnabled(withDetails);
    m_lessonNote->setText(withDetails ? QStringLiteral("урок — сегодняшние записи с этого времени")
                                      : QStringLiteral("урок — записи с открытия журнала"));
    m_lessonTime->setToolTip(withDetails
            ? QString()
            : QStringLiteral("Время урока берётся из журнала подробностей %1, которого в папке пока нет.")
                  .arg(QString::fromLatin1(biotest::kDetailJournalName)));
    const std::size_t start = lessonStartRow();
    if (!force && start == m_model->lessonStart())
        return;
    // The model is told first: updateSummaries and showChange both read the lesson's start back
    // from it. The filter starts at that row just for «этот урок»; for all records it starts at 0.
    m_model->setLessonStart(start);
    m_filter->setFirstRow(lessonOnly() ? static_cast<int>(start) : 0);
    updateSummaries();
    showChange(m_lastChange);
}

// Writes the status line from a change, which may be an earlier one kept in m_lastChange; the
// counts are taken from the journal as it is now.
void ResultsTab::showChange(const JournalChange &change)
{
    const std::size_t records = m_source->journal().contents().records().size()
        + (m_source->journal().contents().unfinishedRecord() ? 1 : 0);
    // With 120 records and a lesson starting at row 100 the lesson has 20. The min gives 0 when
    // the start lies past the end, where an unsigned subtraction would wrap to a huge number.
    const std::size_t lesson = records - std::min(records, m_model->lessonStart());
    QString status;
    switch (change.kind) {
    case JournalChange::Kind::Missing:
    case JournalChange::Kind::Failed:
        // When the journal is missing or cannot be read the message stands alone, without counts.
        status = kit::fromUtf8(change.message);
        break;
    case JournalChange::Kind::ReadWhole:
    case JournalChange::Kind::Appended:
    case JournalChange::Kind::Unchanged:
        status = QStringLiteral("Записей в журнале: %1, за этот урок: %2.").arg(records).arg(lesson);
        if (!change.message.empty())
            status = kit::fromUtf8(change.message) + QStringLiteral(" ") + status;
        break;
    }
    if (!m_openFiles.empty())
        status = kit::fromUtf8(openFilesWarning(m_openFiles)) + QStringLiteral(" ") + status;
    m_statusLabel->setText(status
        + QStringLiteral(" (обновлено в %1)").arg(QTime::currentTime().toString(QStringLiteral("HH:mm:ss"))));
}

void ResultsTab::updateClassChoice()
{
    const JournalModel::ClassSet &classes = m_model->classes();
    const bool anyWithoutClass = m_model->anyWithoutClass();
    // Three classes and some pupils without one make five items: «все классы», the three and «без
    // класса».
    const std::size_t items = 1 + classes.size() + (anyWithoutClass ? 1 : 0);
    if (static_cast<std::size_t>(m_classChoice->count()) == items)
        return; // classes only ever come in, so the same count is the same list
    // Read before clear(), which empties the box and with it the choice.
    const QString chosen = m_classChoice->currentData().toString();
    // Clearing and refilling would signal several changes of the current item, and each would
    // filter the journal, recount the summaries and speak.
    const QSignalBlocker blocker(m_classChoice);
    m_classChoice->clear();
    m_classChoice->addItem(kAllClasses, QString());
    for (const std::string &schoolClass : classes)
        m_classChoice->addItem(kit::fromUtf8(schoolClass), kit::fromUtf8(schoolClass));
    if (anyWithoutClass)
        m_classChoice->addItem(kWithoutClass, JournalFilter::withoutClass());
    // A class that is no longer listed gives -1 from findData, and the choice falls back to «все
    // классы».
    m_classChoice->setCurrentIndex(std::max(0, m_classChoice->findData(chosen)));
    // The blocked signal would have told the filter; it is told directly, so box and filter agree
    // even after the fallback.
    m_filter->setSchoolClass(m_classChoice->currentData().toString());
}

// Picks one record for each pupil, summarizes them for the table, and shows in the chart the
// summary of the chosen class. The name search plays no part here.
void ResultsTab::updateSummaries()
{
    // One record per pupil: the summaries count pupils, not attempts.
    std::vector<const JournalRecord *> records;
    const AttemptChoice choice = attemptChoice().value_or(AttemptChoice::Last);
    if (lessonOnly()) {
        // This lesson's attempts alone, grouped afresh: a few dozen rows.
        PupilIndex lesson;
        std::vector<int> rows;
        for (int row = static_cast<int>(m_model->lessonStart()); row < m_model->rowCount(); ++row) {
            lesson.add(m_model->record(row));
            rows.push_back(row);
        }
        // chosenRow counts within the small index, from 0 at the lesson's first record, so it is
        // turned back into a model row: with a lesson starting at row 40, place 3 is row 43.
        for (std::size_t pupil = 0; pupil < lesson.pupilCount(); ++pupil)
            records.push_back(&m_model->record(rows[lesson.chosenRow(pupil, choice)]));
    } else {
        // For the whole journal the model's own index is used. Its rows are already model rows, so
        // no translation is needed.
        const PupilIndex &pupils = m_model->pupils();
        for (std::size_t pupil = 0; pupil < pupils.pupilCount(); ++pupil)
            records.push_back(&m_model->record(static_cast<int>(pupils.chosenRow(pupil, choice))));
    }
    m_summaries = summarize(records);
    m_summaryTable->setRowCount(static_cast<int>(m_summaries.size()));
    const QString chosen = m_classChoice->currentData().toString();
    // The last summary is the fallback when no row matches the chosen class, for instance when
    // that class has no records in this lesson. It relies on summarize returning at least one
    // summary.
    const ClassSummary *shown = &m_summaries.back();
    for (int row = 0; row < static_cast<int>(m_summaries.size()); ++row) {
        const ClassSummary &summary = m_summaries[static_cast<std::size_t>(row)];
        const QStringList cells = summaryCells(summary);
        for (int column = 0; column < cells.size(); ++column) {
            auto *item = new QTableWidgetItem(cells[column]);
            if (column > 0)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The table takes ownership of the item and deletes the one it replaces.
            m_summaryTable->setItem(row, column, item);
        }
        if ((summary.scope == ClassSummary::Scope::OneClass && kit::fromUtf8(summary.schoolClass) == chosen)
            || (summary.scope == ClassSummary::Scope::WithoutClass
                && chosen == JournalFilter::withoutClass()))
            shown = &summary;
    }
    // Comes after the cells are filled, because the width is taken from the columns' contents.
    fitSummary();
    m_chart->setSummary(*shown,
        (shown->scope == ClassSummary::Scope::All ? QStringLiteral("Оценки: все классы")
                                                  : QStringLiteral("Оценки: ") + summaryName(*shown))
            + (lessonOnly() ? QStringLiteral(", этот урок") : QString()));
    updateQuestions();
}

// Counts the rows the filter shows now, so class, search, attempts and lesson all narrow it.
// Answers are compared only among runs with the same fingerprint, since a question's number means
// nothing across different sets.
void ResultsTab::updateQuestions()
{
    if (m_views->currentIndex() != 1 || !m_source)
        return; // worked out when it is looked at
    // Emptied before the early returns below, so that a note saying there is nothing to count does
    // not stand over old rows.
    m_questionsTable->setRowCount(0);
    if (!m_source->details().present()) {
        m_questionsNote->setText(QStringLiteral(
            "Чтобы видеть, какие вопросы вызвали трудность, нужен журнал подробностей %1 в папке теста: его "
            "ведёт тест, начиная с этой версии, рядом с t2.txt. В t2.txt записан только процент каждого "
            "ученика.")
                                     .arg(QString::fromLatin1(biotest::kDetailJournalName)));
        return;
    }
    // The detail lines of the rows shown, each under the questions it used.
    std::vector<biotest::DetailRecord> shown;
    // The filter's row is mapped to the journal's row before its detail line is looked up; records
    // without a detail line are left out.
    for (int row = 0; row < m_filter->rowCount(); ++row)
        if (const auto line = m_source->detailOf(
                static_cast<std::size_t>(m_filter->mapToSource(m_filter->index(row, 0)).row())))
            shown.push_back(m_source->details().record(*line));
    // The groups point into `shown`, so it has to be complete by now: another push_back could move
    // its elements and leave the pointers dangling.
    std::map<std::string, std::vector<const biotest::DetailRecord *>> byQuestions;
    for (const biotest::DetailRecord &detail : shown)
        byQuestions[detail.fingerprint].push_back(&detail);
    const std::size_t runs = shown.size();
    if (runs == 0) {
        m_questionsNote->setText(
            QStringLiteral("Среди показанных записей нет ни одной из журнала подробностей %1.")
                .arg(QString::fromLatin1(biotest::kDetailJournalName)));
        return;
    }
    // Read afresh each time, so edits of the question file are noticed. Without a value no group
    // can count as current, and the table shows numbers without texts.
    const std::optional<AskedQuestions> asked = askedQuestions(m_folder / "t1.txt");
    const std::vector<const biotest::DetailRecord *> *counted = nullptr;
    bool current = false;
    // A group made with the present questions wins, whatever its size. Failing that the largest is
    // taken: of 5, 12 and 3 runs, the 12; of two equal ones the first in the map's order.
    for (const auto &[fingerprint, records] : byQuestions) {
        const bool now = asked
            && std::find(asked->fingerprints.begin(), asked->fingerprints.end(), fingerprint)
                != asked->fingerprints.end();
        if (now || (!current && (!counted || records.size() > counted->size()))) {
            counted = &records;
            current = now;
        }
        if (now)
            break;
    }
    QString note = QStringLiteral("Учтено попыток: %1.").arg(counted->size());
    // With 20 runs shown and 14 counted, the note says that 6 more were made with other questions.
    if (counted->size() < runs)
        note += QStringLiteral(" Ещё %1 сделаны с другим набором вопросов и не учтены.")
                    .arg(runs - counted->size());
    if (!current)
        note +=
            QStringLiteral(" Вопросы в t1.txt с тех пор изменились: показаны номера вопросов без текста.");
    m_questionsNote->setText(note + QStringLiteral(" Сначала самые трудные."));

    // The table's rows keep the order questionFacility returns; nothing here sorts them.
    const std::vector<QuestionFacility> facility = questionFacility(*counted);
    m_questionsTable->setRowCount(static_cast<int>(facility.size()));
    for (int row = 0; row < static_cast<int>(facility.size()); ++row) {
        const QuestionFacility &q = facility[static_cast<std::size_t>(row)];
        QString wrong;
        if (q.commonWrong) {
            wrong =
                kit::fromUtf8(optionLetter(*q.commonWrong)) + QStringLiteral(" (%1)").arg(q.commonWrongCount);
            // Texts are looked up only when the group is current, which also guarantees that
            // `asked` has a value. Questions are numbered from 1 and the lists from 0, so question
            // 1 reads element 0.
            if (current)
                wrong += QStringLiteral(": ") + kit::fromUtf8(asked->options[q.question - 1][*q.commonWrong]);
        }
        // The share is rounded to a whole percent: 0.583 shows as 58 %.
        const QStringList cells = {QString::number(q.question),
            QStringLiteral("%1 из %2 (%3 %)").arg(q.right).arg(q.runs).arg(std::lround(q.share() * 100)),
            wrong, current ? kit::fromUtf8(asked->prompts[q.question - 1]) : QString()};
        for (int column = 0; column < cells.size(); ++column) {
            auto *item = new QTableWidgetItem(cells[column]);
            item->setToolTip(cells[column]);
            m_questionsTable->setItem(row, column, item);
        }
    }
    m_questionsTable->resizeColumnsToContents();
    // The wrong answer chosen keeps to a third of the table, the question's
    // text takes the rest; a cut text is whole in its tip.
    QHeaderView *columns = m_questionsTable->horizontalHeader();
    // Column 2 is the common wrong answer. In a view 600 pixels wide it gets at most 200; a
    // narrower column stays as measured.
    columns->resizeSection(2, std::min(columns->sectionSize(2), m_questionsTable->viewport()->width() / 3));
}

void ResultsTab::updateDamage()
{
    const bool any = m_damage->rowCount() > 0;
    m_damageCaption->setVisible(any);
    m_damageList->setVisible(any);
}

// Rows go out in the order and selection seen on the screen, since they are taken through the
// filter. Before a folder is opened the filter has no rows and there is no model, hence the 0.
std::string ResultsTab::csvOfShownRows() const
{
    std::vector<const JournalRecord *> records;
    for (int row = 0; row < m_filter->rowCount(); ++row)
        records.push_back(&m_model->record(m_filter->mapToSource(m_filter->index(row, 0)).row()));
    return csvTable(records, m_model ? m_model->lessonStart() : 0);
}

void ResultsTab::showAttempts()
{
    // The current row belongs to the filter and has to be mapped before it is used with the
    // journal model: after sorting, the two numbers differ.
    const QModelIndex current = m_table->currentIndex();
    if (!m_source || !current.isValid()) {
        kit::announce(this, QStringLiteral("Сначала выберите в таблице строку ученика."));
        return;
    }
    auto *dialog = new AttemptsDialog(
        *m_model, *m_source, askedQuestions(m_folder / "t1.txt"), m_filter->mapToSource(current).row(), this);
    // The dialog is opened without waiting for it, so it deletes itself when closed.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

void ResultsTab::chooseFolder()
{
    const QString folder =
        QFileDialog::getExistingDirectory(this, QStringLiteral("Папка теста"), pathText(m_folder));
    // An empty name means the teacher cancelled. Otherwise the choice is only signalled; the tab
    // goes on showing the present folder until openFolder is called.
    if (!folder.isEmpty())
        Q_EMIT folderChosen(folder);
}

void ResultsTab::saveCsv()
{
    const QString name = QFileDialog::getSaveFileName(this, QStringLiteral("Сохранить таблицу"),
        documentsFile(QStringLiteral("результаты.csv")), QStringLiteral("Таблица CSV (*.csv)"));
    // Empty when the dialog was cancelled: nothing is written and nothing is said.
    if (name.isEmpty())
        return;
    QString error;
    if (writeCsv(name, &error))
        kit::announceOnceActive(this,
            QStringLiteral("Таблица сохранена: строк %1, файл «%2».").arg(m_filter->rowCount()).arg(name));
    else
        kit::messageBox(QStringLiteral("Файл «%1» не удаётся записать: %2").arg(name, error),
            QStringLiteral("Сохранить таблицу"), this);
}

bool ResultsTab::writeCsv(const QString &fileName, QString *error) const
{
    // QSaveFile writes to a temporary file and puts it in place at commit(), so a write that fails
    // halfway leaves an earlier table of that name as it was.
    QSaveFile file(fileName);
    const std::string csv = csvOfShownRows();
    if (file.open(QIODevice::WriteOnly)) {
        // The rights are narrowed before the first byte is written, so pupils' results do not lie
        // in the file under wider ones. The path is made absolute because a bare file name has no
        // parent folder to compare with the test folder.
        narrowReportRights(file.handle(),
            std::filesystem::path(QFileInfo(fileName).absoluteFilePath().toStdU16String()), m_folder);
        if (file.write(csv.data(), static_cast<qint64>(csv.size())) == static_cast<qint64>(csv.size())
            && file.commit())
            return true;
    }
    // Reached when opening, writing or committing failed. The caller may pass null if the reason
    // is of no interest to it.
    if (error)
        *error = file.errorString();
    return false;
}

// Puts the present filter into words, for the screen reader and for the head of the printed
// report. For class 10А and this lesson it gives «класс 10А, этот урок».
QString ResultsTab::filterText() const
{
    QString text = m_classChoice->currentIndex() <= 0
        ? QStringLiteral("все классы")
        : QStringLiteral("класс ") + m_classChoice->currentText();
    if (!m_searchLine->text().trimmed().isEmpty())
        text += QStringLiteral(", имя содержит «%1»").arg(m_searchLine->text().trimmed());
    if (lessonOnly())
        text += QStringLiteral(", этот урок");
    if (const std::optional<AttemptChoice> choice = attemptChoice())
        text += *choice == AttemptChoice::Last ? QStringLiteral(", последняя попытка ученика")
                                               : QStringLiteral(", лучшая попытка ученика");
    return text;
}

void ResultsTab::sayShown()
{
    // A long journal's rows are still being worked out: said once they are.
    if (m_filter->busy()) {
        // SingleShot drops the connection after one call, and Unique keeps several changes of the
        // filter from queuing several announcements. When it fires, sayShown asks busy() again and
        // waits once more if need be.
        connect(m_filter, &JournalFilter::workChanged, this, &ResultsTab::sayShown,
            Qt::ConnectionType(Qt::SingleShotConnection | Qt::UniqueConnection));
        return;
    }
    kit::announce(
        this, QStringLiteral("Показаны: %1 — записей: %2.").arg(filterText()).arg(m_filter->rowCount()));
}

void ResultsTab::fitSummary()
{
    m_summaryTable->setMinimumWidth(wholeWidth(m_summaryTable));
}

// One string for each line printed above every page; printReport reserves height by their number.
QStringList ResultsTab::runningHead() const
{
    return {QStringLiteral("Результаты теста по биологии, %1")
                .arg(QLocale().toString(QDateTime::currentDateTime(), QStringLiteral("d MMMM yyyy, HH:mm"))),
        QStringLiteral("Папка теста: ") + pathText(m_folder), QStringLiteral("Показаны: ") + filterText()};
}

// Builds the report as HTML: the summaries, the chart, then the journal's rows as the filter shows
// them. The result belongs to the caller.
std::unique_ptr<QTextDocument> ResultsTab::printableDocument() const
{
    // The chart goes to paper as a picture drawn at print resolution.
    QImage chart(QSize(1500, 750), QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so the background has to be painted before the chart.
    chart.fill(Qt::white);
    {
        // The inner block ends the painter before the image is given to the document.
        QPainter painter(&chart);
        QFont font = m_chart->font();
        // 1500 pixels over 5 inches are 300 to the inch, and 10 pt, 10/72 of an inch, is then 41.7
        // pixels.
        font.setPixelSize(42); // 10 pt on paper, where the picture is 5 inches wide
        GradeChart::paintChart(
            painter, QRectF(20, 10, 1460, 730), m_chart->summary(), m_chart->title(), font);
    }
    auto document = std::make_unique<QTextDocument>();
    // The name has to match the src of the image in the HTML below; the document finds the picture
    // by it.
    document->addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("chart")), chart);

    QString html = QStringLiteral("<h2>Результаты теста по биологии</h2>");
    html += QStringLiteral("<h3>Итоги</h3><table border=1 cellspacing=0 cellpadding=3><tr>");
    for (const QString &header : summaryHeaders())
        html += QStringLiteral("<th>") + header + QStringLiteral("</th>");
    html += QStringLiteral("</tr>");
    for (const ClassSummary &summary : m_summaries) {
        html += QStringLiteral("<tr>");
        // Class names come from the journal and may hold «<» or «&», which unescaped would be read
        // as markup.
        for (const QString &cell : summaryCells(summary))
            html += QStringLiteral("<td>") + cell.toHtmlEscaped() + QStringLiteral("</td>");
        html += QStringLiteral("</tr>");
    }
    // 500 by 250 keeps the picture's 2:1 shape, with three image pixels to each unit of width.
    html += QStringLiteral("</table><p><img src=\"chart\" width=500 height=250></p>");
    // The header row in <thead> is repeated on every page the table runs onto.
    html += QStringLiteral("<h3>Записи</h3><table border=1 cellspacing=0 cellpadding=3><thead><tr>");
    // Headings and cells run over the same columns of the filter, so a column added to
    // JournalModel gets onto paper without a change here.
    for (int column = 0; column < JournalModel::ColumnCount; ++column)
        html += QStringLiteral("<th>") + m_filter->headerData(column, Qt::Horizontal).toString()
            + QStringLiteral("</th>");
    html += QStringLiteral("</tr></thead>");
    for (int row = 0; row < m_filter->rowCount(); ++row) {
        html += QStringLiteral("<tr>");
        for (int column = 0; column < JournalModel::ColumnCount; ++column)
            html += QStringLiteral("<td>") + m_filter->index(row, column).data().toString().toHtmlEscaped()
                + QStringLiteral("</td>");
        html += QStringLiteral("</tr>");
    }
    document->setHtml(html + QStringLiteral("</table>"));
    return document;
}

bool ResultsTab::writePdf(const QString &fileName) const
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(fileName);
    // The temporary document lives until the whole expression is done, so the reference stays
    // valid while printing. The file's size is checked as well, so a missing or empty file counts
    // as a failure even if painting reported success.
    return printReport(*printableDocument(), printer, runningHead()) && QFileInfo(fileName).size() > 0;
}

void ResultsTab::print()
{
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    // The dialog puts the chosen printer and its settings into `printer`; after a cancel nothing
    // is built or printed.
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (!printReport(*printableDocument(), printer, runningHead()))
        kit::messageBox(
            QStringLiteral("Не удаётся напечатать: принтер не готов."), QStringLiteral("Печать"), this);
}

void ResultsTab::savePdf()
{
    const QString name = QFileDialog::getSaveFileName(this, QStringLiteral("Сохранить в PDF"),
        documentsFile(QStringLiteral("результаты.pdf")), QStringLiteral("Документ PDF (*.pdf)"));
    if (name.isEmpty())
        return;
    // Success is announced for a screen reader without a box to close; failure needs a message
    // box, so that it is not missed.
    if (writePdf(name))
        kit::announceOnceActive(this, QStringLiteral("PDF сохранён: файл «%1».").arg(name));
    else
        kit::messageBox(QStringLiteral("Файл «%1» не удаётся записать.").arg(name),
            QStringLiteral("Сохранить в PDF"), this);
}

} // namespace teacher
