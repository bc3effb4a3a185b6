// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "teacher_window.h"

#include "platform/application.h"

// Runs the teacher's program: the application object comes first because widgets need it, then the
// window gets its folder and is shown.
int main(int argc, char *argv[])
{
    kit::Application app(argc, argv);
    teacher::TeacherWindow window;
    window.openFolder(teacher::startFolder(app.arguments()));
    window.show();
    return app.exec();
}
