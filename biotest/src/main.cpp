// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "test_window.h"

#include "biotest/group_privilege.h"

#include "platform/application.h"
#include "platform/commandline.h"

#include <cstdio>
#include <optional>

int main(int argc, char *argv[])
{
    // With the group the program may have been started with, and before
    // anything else starts: its two files, then the group given up.
    std::optional<biotest::RunFiles> files = biotest::openRunFilesWithTheGroup();
    if (!files) {
        std::fputs("test: cannot give up the group it was started with\n", stderr);
        return 1;
    }
    kit::Application app(argc, argv);
    kit::readCommandLine(
        QStringLiteral("Тест по биологии: 27 вопросов о лягушке из файла t1.txt рабочей папки; "
                       "результат дописывается в журнал класса t2.txt там же."));
    biotest::TestWindow form1(std::move(*files));
    return app.start(form1);
}
