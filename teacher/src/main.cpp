// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "teacher_window.h"

#include "platform/application.h"

#include <QSettings>

int main(int argc, char *argv[])
{
    kit::Application app(argc, argv);
    // The teacher's own settings: the folder chosen last.
    QSettings settings(QStringLiteral("frogkit"), QStringLiteral("teacher"));
    teacher::TeacherWindow window(settings);
    window.openFolder(teacher::startFolder(app.arguments(), settings));
    window.show();
    return app.exec();
}
