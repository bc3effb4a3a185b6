// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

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
    explicit QuestionsTab(QWidget *parent = nullptr);
    ~QuestionsTab() override;

    void openFolder(const std::filesystem::path &folder);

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

private:
    void load();
    void showQuestion(int index);
    void takeEdits();
    void changed();
    void check();
    void warnOfTextsThatDoNotFit();
    void fillList();
    void addQuestion();
    void removeQuestion();
    void moveQuestion(int by);
    void moveOption(int option, int by);
    void say(const QString &message);

    std::filesystem::path m_path;
    QuestionSet m_set;
    bool m_editable = false;
    bool m_showing = false;
    bool m_unsaved = false;
    // The file is read when the tab is first shown, not at the start.
    bool m_loadPending = false;
    QLabel *m_fileLabel;
    QLabel *m_verdictLabel;
    QListWidget *m_questionList;
    QLineEdit *m_promptLine;
    std::array<QRadioButton *, 4> m_rightChoices{};
    std::array<QLineEdit *, 4> m_optionLines{};
    QListWidget *m_warningList;
    QPushButton *m_saveButton;
    QPushButton *m_testButton;
    QTimer m_checkTimer;
    QProcess m_test;
    std::unique_ptr<QTemporaryDir> m_testFolder;
    std::unique_ptr<TestWindowFit> m_fit; // made on the first check
};

} // namespace teacher
