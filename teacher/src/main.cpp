// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "teacher_window.h"

#include "platform/application.h"
#include "platform/commandline.h"

int main(int argc, char *argv[])
{
    kit::Application app(argc, argv);
    const QString folder = kit::readCommandLine(
        QStringLiteral("Учителю: журнал результатов учеников, который пополняется по ходу урока, и редактор "
                       "вопросов теста."),
        kit::OptionalArgument{QStringLiteral("папка"),
            QStringLiteral("Папка теста с вопросами t1.txt и результатами t2.txt; без неё открывается папка, "
                           "выбранная в прошлый раз, или папка теста этого компьютера.")});
    teacher::TeacherWindow window;
    window.openFolder(teacher::startFolder(folder));
    window.show();
    return app.exec();
}
