// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "teacher/edit_history.h"
#include "teacher/question_set.h"

#include <QProcess>
#include <QTimer>
#include <QWidget>

#include <array>
#include <filesystem>
#include <memory>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTemporaryDir;

namespace teacher {

class TestWindowFit;

// «Вопросы»: the test folder's t1.txt as the test reads it, with the test's
// own refusal at its line and the warnings, for editing and saving; and
// «Пройти тест», the real test on the edited questions in a folder of its own.
class QuestionsTab : public QWidget
{
    Q_OBJECT
public:
    // The tab edits the t1.txt of `folder`, which its owner keeps and changes.
    explicit QuestionsTab(const std::filesystem::path &folder, QWidget *parent = nullptr);
    ~QuestionsTab() override;

    // Reads the folder's question file (when the tab is first shown): called
    // once the folder is set, and again whenever it changes.
    void openFolder();

    // Saves the questions; false, after telling the teacher why, when the
    // test would refuse them or the file cannot be written.
    bool save();
    void takeTheTest();

    // What the tests read of the tab's state: teacher/tests/questions_tab_testing.h.
    struct Testing;
    // Asks whether unsaved edits are to be saved: true once they are saved
    // or may be dropped, false when the teacher cancels.
    bool mayLeaveEdits();

    const QuestionSet &questions() const { return m_set; }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct OptionRow
    {
        QRadioButton *right = nullptr;
        QLineEdit *text = nullptr;
        QPushButton *up = nullptr;
        QPushButton *down = nullptr;
    };

    OptionRow optionRow(std::size_t o);
    void connectControls();
    void layOut();
    std::filesystem::path questionFile() const;
    void load();
    void showQuestion(int index);
    void takeEdits();
    void changed();
    // Shows what the test will say of the questions; with sayChange (after
    // an edit) also tells a screen reader when that changed.
    void check(bool sayChange = false);
    void warnOfTextsThatDoNotFit();
    void fillList();
    void addQuestion(bool atTheEnd);
    void removeQuestion();
    EditorSnapshot snapshot() const;
    void undo();
    void redo();
    void restore(EditorSnapshot snapshot);
    bool mayBeMisread();
    void moveQuestion(int by);
    void moveOption(int option, int by);
    void say(const QString &message);
    void announce(const QString &phrase);
    // Tells what an edit did, with the test's verdict when it changed.
    void announceEdit(const QString &phrase);

    const std::filesystem::path &m_folder;
    QuestionSet m_set;
    bool m_editable = false;
    bool m_showing = false;
    bool m_unsaved = false;
    // The file is read when the tab is first shown, not at the start.
    bool m_loadPending = false;
    // The lines of the file as read that were longer than the test reads:
    // only their start is held, and only it would be saved.
    std::vector<std::size_t> m_cutLines;
    QLabel *m_fileLabel;
    QLabel *m_verdictLabel;
    QListWidget *m_questionList;
    QPushButton *m_addButton;
    QPushButton *m_insertButton;
    QPushButton *m_removeButton;
    QPushButton *m_upButton;
    QPushButton *m_downButton;
    QLineEdit *m_promptLine;
    std::array<OptionRow, 4> m_options;
    QListWidget *m_warningList;
    QPushButton *m_reloadButton;
    QPushButton *m_testButton;
    QPushButton *m_saveButton;
    EditHistory m_history;
    QTimer m_checkTimer;
    QProcess m_test;
    std::unique_ptr<QTemporaryDir> m_testFolder;
    std::unique_ptr<TestWindowFit> m_fit; // made on the first check
};

} // namespace teacher
