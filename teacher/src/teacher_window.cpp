// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "teacher_window.h"

#include "questions_tab.h"
#include "results_tab.h"

#include "teacher/classroom_folder.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QSettings>
#include <QTabWidget>
#include <QVBoxLayout>

namespace teacher {

namespace {

const QString kFolderKey = QStringLiteral("folder");

QSettings settings()
{
    return QSettings(QStringLiteral("frogkit"), QStringLiteral("teacher"));
}

std::filesystem::path fromQString(const QString &path)
{
    return std::filesystem::u8path(path.toStdString());
}

// Where this computer's test works.
std::filesystem::path testFolder()
{
#ifdef _WIN32
    // The installer writes the folder of the test's shortcut into a setting
    // file of the launcher's form beside the programs.
    const std::filesystem::path programs = fromQString(QCoreApplication::applicationDirPath());
    return classroomFolder(programs / "test.conf", programs);
#else
    return classroomFolder(KIT_TEST_SETTING_FILE, KIT_DEFAULT_TEST_FOLDER);
#endif
}

} // namespace

TeacherWindow::TeacherWindow()
    : m_tabs(new QTabWidget(this))
    , m_results(new ResultsTab(m_tabs))
    , m_questions(new QuestionsTab(m_tabs))
{
    setObjectName(QStringLiteral("teacherWindow"));
    setWindowTitle(QStringLiteral("Учителю: результаты и вопросы теста"));
    m_tabs->addTab(m_results, QStringLiteral("&Результаты"));
    m_tabs->addTab(m_questions, QStringLiteral("В&опросы"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    resize(1000, 640);
    connect(m_results, &ResultsTab::folderChosen, this,
        [this](const QString &folder) { rememberFolder(folder); });
}

void TeacherWindow::openFolder(const std::filesystem::path &folder)
{
    m_results->openFolder(folder);
    m_questions->openFolder(folder);
}

void TeacherWindow::closeEvent(QCloseEvent *event)
{
    if (m_questions->mayLeaveEdits())
        event->accept();
    else
        event->ignore();
}

std::filesystem::path startFolder(const QStringList &arguments)
{
    if (arguments.size() > 1)
        return fromQString(arguments.at(1));
    const QString remembered = settings().value(kFolderKey).toString();
    if (!remembered.isEmpty())
        return fromQString(remembered);
    return testFolder();
}

void rememberFolder(const QString &folder)
{
    settings().setValue(kFolderKey, folder);
}

} // namespace teacher
