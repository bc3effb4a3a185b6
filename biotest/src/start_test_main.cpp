// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

// start-test: the installed launcher of the biology test. It enters the
// folder the teacher chose for the computer and runs the program test there
// in its own place, so that the desktop starts, tracks and ends the test
// itself; when the setting or the folder cannot be used it says why in a
// message box.

#include "biotest/test_folder.h"

#include "platform/application.h"
#include "platform/dialogs.h"

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace {

const QString kProgramTitle = QStringLiteral("Тест по биологии");

int refuse(int argc, char *argv[], const std::string &message)
{
    kit::Application app(argc, argv);
    kit::messageBox(QString::fromStdString(message), kProgramTitle, nullptr);
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    if (const biotest::Status entered =
            biotest::enterTestFolder(KIT_TEST_SETTING_FILE, KIT_DEFAULT_TEST_FOLDER);
        !entered)
        return refuse(argc, argv, entered.message());

    std::error_code error;
    const std::filesystem::path program =
        std::filesystem::read_symlink("/proc/self/exe", error).parent_path() / "test";
    char name[] = "test";
    char *const arguments[] = {name, nullptr};
    ::execv(program.c_str(), arguments);
    const int failure = errno;
    const std::string reason = failure == ENOENT ? "её нет на месте; установите комплект заново"
        : failure == EACCES ? "нет права её запускать"
                            : "системная ошибка " + std::to_string(failure);
    return refuse(
        argc, argv, "Программу теста «" + program.u8string() + "» не удаётся запустить: " + reason + ".");
}
