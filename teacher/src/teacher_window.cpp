// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "teacher_window.h"

#include "questions_tab.h"
#include "results_tab.h"

#include "teacher/classroom_folder.h"

#include "platform/dialogs.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QSettings>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace teacher {

namespace {

const QString kFolderKey = QStringLiteral("folder");

std::filesystem::path fromQString(const QString &path)
{
    return std::filesystem::u8path(path.toStdString());
}

// Where this computer's test works.
std::filesystem::path testFolder()
{
#ifdef _WIN32
    // The installer's Start-menu entries start every program in the test
    // folder, so without a setting beside the programs that is the current
    // folder, as it is for the test itself.
    return classroomFolder(testSettingFile(), std::filesystem::current_path());
#else
    return classroomFolder(testSettingFile(), KIT_DEFAULT_TEST_FOLDER);
#endif
}

} // namespace

std::filesystem::path testSettingFile()
{
#ifdef _WIN32
    return fromQString(QCoreApplication::applicationDirPath()) / "test.conf";
#else
    return KIT_TEST_SETTING_FILE;
#endif
}

TeacherWindow::TeacherWindow(QSettings &settings)
    : m_settings(settings)
    , m_tabs(new QTabWidget(this))
    , m_results(new ResultsTab(m_folder, m_tabs))
    , m_questionsPage(new QWidget(m_tabs))
{
    setObjectName(QStringLiteral("teacherWindow"));
    setWindowTitle(QStringLiteral("Учителю: результаты и вопросы теста"));
    m_tabs->addTab(m_results, QStringLiteral("&Результаты"));
    m_tabs->addTab(m_questionsPage, QStringLiteral("В&опросы"));
    auto *questionsLayout = new QVBoxLayout(m_questionsPage);
    questionsLayout->setContentsMargins(0, 0, 0, 0);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    resize(1000, 640);
    connect(m_results, &ResultsTab::folderChosen, this, &TeacherWindow::openChosenFolder);
}

void TeacherWindow::openFolder(const std::filesystem::path &folder)
{
    m_folder = folder;
    m_results->openFolder();
    if (m_questions)
        m_questions->openFolder();
}

void TeacherWindow::tellIfSettingRefused(const std::filesystem::path &settingFile)
{
    const std::string refusal = settingRefusal(settingFile);
    if (!refusal.empty())
        kit::messageBox(QString::fromStdString(refusal)
                + QStringLiteral(" Пока файл не исправлен, тест по биологии на этом компьютере не начнётся."),
            windowTitle(), this);
}

void TeacherWindow::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    // The editor's thirty-odd controls are built just after the journal is
    // first on the screen, not before: the window opens on the journal.
    if (!m_questionsTabQueued) {
        m_questionsTabQueued = true;
        QTimer::singleShot(0, this, &TeacherWindow::buildQuestionsTab);
    }
}

void TeacherWindow::buildQuestionsTab()
{
    m_questions = new QuestionsTab(m_folder, m_questionsPage);
    m_questionsPage->layout()->addWidget(m_questions);
    if (!m_folder.empty())
        m_questions->openFolder();
}

void TeacherWindow::openChosenFolder(const QString &folder)
{
    // Both tabs go to the new folder or neither: the questions edited in
    // this one are offered for saving first, and stay if the teacher cancels.
    if (m_questions && !m_questions->mayLeaveEdits())
        return;
    openFolder(fromQString(folder));
    m_settings.setValue(kFolderKey, folder);
}

void TeacherWindow::closeEvent(QCloseEvent *event)
{
    if (!m_questions || m_questions->mayLeaveEdits())
        event->accept();
    else
        event->ignore();
}

std::filesystem::path startFolder(const QString &given, const QSettings &settings)
{
    if (!given.isEmpty())
        return fromQString(given);
    const QString remembered = settings.value(kFolderKey).toString();
    if (!remembered.isEmpty())
        return fromQString(remembered);
    return testFolder();
}

} // namespace teacher
