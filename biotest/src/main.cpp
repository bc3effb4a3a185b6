// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "test_window.h"

#include "platform/application.h"
#include "platform/commandline.h"

int main(int argc, char *argv[])
{
    // The keeper first, so that it opens and reads the test's files while
    // the toolkit starts.
    biotest::KeeperClient keeper = biotest::KeeperClient::startBesideThisProgram();
    kit::Application app(argc, argv);
    kit::readCommandLine(
        QStringLiteral("Тест по биологии: 27 вопросов о лягушке из файла t1.txt рабочей папки; "
                       "результат дописывается в журнал класса t2.txt там же."));
    biotest::TestWindow form1(std::move(keeper));
    return app.start(form1);
}
