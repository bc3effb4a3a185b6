// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "teacher_window.h"

#include "platform/application.h"
#include "platform/commandline.h"

#include <QSettings>

// Starts the program: the optional folder argument and the stored settings go to startFolder(),
// and the window opens the folder that it returns before being shown. The settings are created
// before the window and so outlive it. The check for a refused setting comes after show(), when
// the window is already up.
int main(int argc, char *argv[])
{
    kit::Application app(argc, argv, kit::Look::System);
    const QString folder = kit::readCommandLine(
        QStringLiteral("Учителю: журнал результатов учеников, который пополняется по ходу урока, и редактор "
                       "вопросов теста."),
        kit::OptionalArgument{QStringLiteral("папка"),
            QStringLiteral("Папка теста с вопросами t1.txt и результатами t2.txt; без неё открывается папка, "
                           "выбранная в прошлый раз, или папка теста этого компьютера.")});
    // The teacher's own settings: the folder chosen last.
    QSettings settings(QStringLiteral("frogkit"), QStringLiteral("teacher"));
    teacher::TeacherWindow window(settings);
    window.openFolder(teacher::startFolder(folder, settings));
    window.show();
    window.tellIfSettingRefused(teacher::testSettingFile());
    return app.exec();
}
