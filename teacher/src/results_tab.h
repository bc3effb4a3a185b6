// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "teacher/class_summary.h"
#include "teacher/folder_rights.h"
#include "teacher/journal_source.h"
#include "teacher/pupils.h"

#include <QFileSystemWatcher>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QTableView;
class QTableWidget;
class QTextDocument;
class QTimeEdit;
class QStackedWidget;
class QTabBar;

namespace teacher {

class DamageModel;
class GradeChart;
class JournalFilter;
class JournalModel;

// «Результаты»: the test folder's result log as a table that fills as pupils
// finish, with the lines that form no record, the summaries per class and a
// chart of the grades.
class ResultsTab : public QWidget
{
    Q_OBJECT
public:
    // The tab shows the log of `folder`, which its owner keeps and changes.
    explicit ResultsTab(const std::filesystem::path &folder, QWidget *parent = nullptr);
    ~ResultsTab() override;

    // Shows the result log of the folder (its t2.txt), read from its start:
    // called once the folder is set, and again whenever it changes.
    void openFolder();
    // Looks at the file again: what the watch and the timer call.
    void refresh();

    // The journal as CSV, the rows shown in the order shown.
    std::string csvOfShownRows() const;
    // Writes that table as a file readable by its owner alone (and by the
    // folder's group when it is saved in the test folder); false, with the
    // reason, when it cannot be written.
    bool writeCsv(const QString &fileName, QString *error = nullptr) const;
    // The summary, the chart and the table of what is shown, as a document
    // for print and PDF.
    std::unique_ptr<QTextDocument> printableDocument() const;
    // What stands above every printed page: the date, the folder, the filter.
    QStringList runningHead() const;
    // Writes that document as a PDF file, paged as the printout is; false
    // when it cannot be written.
    bool writePdf(const QString &fileName) const;

Q_SIGNALS:
    // The teacher chose another test folder with «Другая папка…»; the window
    // opens it, on both tabs.
    void folderChosen(const QString &folder);

private:
    void setUpFolderAndStatus();
    void setUpFilter();
    void setUpJournalTable();
    void setUpDamageList();
    void setUpSummaryTable();
    void layOut();
    std::filesystem::path logFile() const;
    void chooseFolder();
    void saveCsv();
    void print();
    QString filterText() const;
    std::optional<AttemptChoice> attemptChoice() const;
    bool lessonOnly() const;
    // Tells a screen reader what the last look found: a new result and
    // whose, or why the log was read again or cannot be read.
    void announceChange(const JournalChange &change, int rowsBefore);
    // Takes in what a look at the folder found, once it is over.
    void finishLook(const JournalSource::Step &step);
    // «Попытки ученика» of the pupil of the table's current row.
    void showAttempts();
    // Looks at who may read or write the class's files, and tells when
    // every account may do more than before: whether that changed.
    bool checkRights();
    // The first row of this lesson: with the detail journal, of the records
    // that ended today since the time set; without it, of those that came in
    // since the window opened the log.
    std::size_t lessonStartRow() const;
    void updateLesson(bool force);
    // «По вопросам»: each question's share right over the detail lines of
    // the rows shown, hardest first, with the question's text when the
    // lines were written with the questions t1.txt holds now.
    void updateQuestions();
    void savePdf();
    void showChange(const JournalChange &change);
    void updateClassChoice();
    // Tells a screen reader what a change of the filter shows now.
    void sayShown();
    // The summary's columns whole in the room beside the journal.
    void fitSummary();
    void updateSummaries();
    void updateDamage();
    void watch();

    const std::filesystem::path &m_folder;
    std::unique_ptr<JournalSource> m_source;
    std::unique_ptr<JournalModel> m_model;
    std::unique_ptr<DamageModel> m_damage;
    // The summaries of the shown records, as the table shows them.
    std::vector<ClassSummary> m_summaries;
    JournalFilter *m_filter;
    QLineEdit *m_folderLine;
    QPushButton *m_chooseButton;
    QLabel *m_statusLabel;
    QComboBox *m_classChoice;
    QLineEdit *m_searchLine;
    QComboBox *m_attemptChoice;
    QComboBox *m_periodChoice;
    QTimeEdit *m_lessonTime;
    QLabel *m_lessonNote;
    // The rows before the look at the folder under way, which a long log
    // takes several steps of; -1 between looks.
    int m_rowsBeforeLook = -1;
    bool m_stepQueued = false;
    int m_stepsInLook = 0;
    // What the last look at the log that found anything found.
    JournalChange m_lastChange;
    // The class's files open to every account, as last looked at.
    std::vector<OpenFile> m_openFiles;
    bool m_followEnd = true;
    QTableView *m_table;
    QLabel *m_damageCaption;
    QListView *m_damageList;
    QTableWidget *m_summaryTable;
    GradeChart *m_chart;
    // «Итоги» and «По вопросам»: the tabs above, level with the filter, and
    // their pages below, level with the journal.
    QTabBar *m_viewTabs;
    QStackedWidget *m_views;
    QLabel *m_questionsNote;
    QTableWidget *m_questionsTable;
    QPushButton *m_attemptsButton;
    QPushButton *m_csvButton;
    QPushButton *m_printButton;
    QPushButton *m_pdfButton;
    QFileSystemWatcher m_watcher;
    QTimer m_timer;
};

} // namespace teacher
