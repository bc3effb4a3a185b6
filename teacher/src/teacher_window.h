// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>

#include <filesystem>

class QSettings;
class QTabWidget;

namespace teacher {

class QuestionsTab;
class ResultsTab;

// The teacher's window: the results journal and the question editor of one
// test folder, on two tabs.
class TeacherWindow : public QWidget
{
    Q_OBJECT
public:
    // The folder the teacher chooses is remembered in `settings` for the
    // next start.
    explicit TeacherWindow(QSettings &settings);

    // Opens the folder's t2.txt (and t1.txt).
    void openFolder(const std::filesystem::path &folder);
    // Says in a box, as the test does, when the test's setting file is
    // refused: then no pupil's test starts on this computer.
    void tellIfSettingRefused(const std::filesystem::path &settingFile);

    // The tests' way to the tabs: teacher/tests/teacher_window_testing.h.
    struct Testing;

protected:
    // Unsaved questions are offered for saving before the window closes.
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void buildQuestionsTab();
    void openChosenFolder(const QString &folder);

    QSettings &m_settings;
    // The test folder both tabs show, handed to them when they are made.
    std::filesystem::path m_folder;
    QTabWidget *m_tabs;
    ResultsTab *m_results;
    // The «Вопросы» page, empty until the editor is built into it.
    QWidget *m_questionsPage;
    QuestionsTab *m_questions = nullptr;
    bool m_questionsTabQueued = false;
};

// The folder to open at start: the one named on the command line (empty when
// none was), else the one the teacher chose last time, else the test's own
// folder on this computer.
std::filesystem::path startFolder(const QString &given, const QSettings &settings);

// The test's setting file on this computer.
std::filesystem::path testSettingFile();

} // namespace teacher
