// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "teacher/journal.h"

#include <QFileSystemWatcher>
#include <QTimer>
#include <QWidget>

#include <filesystem>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableView;
class QTableWidget;
class QTextDocument;

namespace teacher {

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
    explicit ResultsTab(QWidget *parent = nullptr);
    ~ResultsTab() override;

    // Shows the result log of `folder` (its t2.txt), read from its start.
    void openFolder(const std::filesystem::path &folder);
    // Looks at the file again: what the watch and the timer call.
    void refresh();

    // The journal as CSV, the rows shown in the order shown.
    std::string csvOfShownRows() const;
    // The summary, the chart and the table of what is shown, as a document
    // for print and PDF.
    std::unique_ptr<QTextDocument> printableDocument() const;
    // Writes that document as a PDF file; false when it cannot be written.
    bool writePdf(const QString &fileName) const;

Q_SIGNALS:
    // The teacher chose another test folder with «Другая папка…»; the window
    // opens it, on both tabs.
    void folderChosen(const QString &folder);

private:
    void chooseFolder();
    void saveCsv();
    void print();
    void savePdf();
    void showChange(const JournalChange &change);
    void updateClassChoice();
    void updateSummaries();
    void updateDamage();
    void watch();

    std::unique_ptr<Journal> m_journal;
    std::unique_ptr<JournalModel> m_model;
    JournalFilter *m_filter;
    QLineEdit *m_folderLine;
    QLabel *m_statusLabel;
    QComboBox *m_classChoice;
    QLineEdit *m_searchLine;
    QTableView *m_table;
    QLabel *m_damageCaption;
    QListWidget *m_damageList;
    QTableWidget *m_summaryTable;
    GradeChart *m_chart;
    QFileSystemWatcher m_watcher;
    QTimer m_timer;
};

} // namespace teacher
