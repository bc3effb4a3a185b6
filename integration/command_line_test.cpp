// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Each of the four programs, started as a user starts it from a terminal:
// what --version, --help, an unknown option and an argument too many do.

#include "testing/param_name.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct ProgramCase : kit::tests::NamedCase
{
    const char *path;
    // What the help's first line names after the program.
    const char *usage;
    // Arguments one more than the program takes.
    QStringList tooMany;
};

struct Finished
{
    int status = -1;
    QString out;
    // The program's error output, or why it did not run to its end.
    QString err;
};

// The program run to its end in a folder of its own (test opens its files in
// the folder it is started in). On Linux it runs on the offscreen platform; a
// Windows program carries the windows platform alone (the test binaries add
// the offscreen one to theirs), which needs no display to start.
Finished runProgram(const ProgramCase &program, const QStringList &arguments)
{
    const QTemporaryDir folder;
    QProcess process;
    process.setWorkingDirectory(folder.path());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
#ifdef Q_OS_WIN
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
#else
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
#endif
    process.setProcessEnvironment(environment);
    process.start(QString::fromUtf8(program.path), arguments);
    Finished run;
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit) {
        run.err = process.errorString();
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.status = process.exitCode();
    // Qt writes its messages in the system's 8-bit encoding.
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

// A text as the program's output holds it: Qt writes its messages in the
// system's 8-bit encoding, and where that has no Cyrillic (Wine in the C
// locale) the Russian letters come out as "?" (a message box, where there
// is no console, shows them whole).
QString written(const char *text)
{
    return QString::fromLocal8Bit(QString::fromUtf8(text).toLocal8Bit());
}

class CommandLine : public ::testing::TestWithParam<ProgramCase>
{
};

TEST_P(CommandLine, VersionIsTheKitsVersion)
{
    const Finished run = runProgram(GetParam(), {QStringLiteral("--version")});
    EXPECT_EQ(run.status, 0) << qUtf8Printable(run.err);
    EXPECT_EQ(run.out.trimmed(),
        QString::fromUtf8(GetParam().name) + QLatin1Char(' ') + QStringLiteral(KIT_VERSION));
    const Finished shortForm = runProgram(GetParam(), {QStringLiteral("-v")});
    EXPECT_EQ(shortForm.status, 0) << qUtf8Printable(shortForm.err);
    EXPECT_EQ(shortForm.out, run.out);
}

TEST_P(CommandLine, HelpListsTheOptionsInRussian)
{
    const Finished run = runProgram(GetParam(), {QStringLiteral("--help")});
    EXPECT_EQ(run.status, 0) << qUtf8Printable(run.err);
    const QString firstLine = run.out.section(QLatin1Char('\n'), 0, 0).trimmed();
    EXPECT_TRUE(firstLine.startsWith(written("Использование: "))) << qUtf8Printable(firstLine);
    EXPECT_TRUE(firstLine.endsWith(written(GetParam().usage))) << qUtf8Printable(firstLine);
    for (const char *line : {"Параметры:", "--help", "Вывод справки по параметрам командной строки.",
             "--version", "Показать сведения о версии."})
        EXPECT_TRUE(run.out.contains(written(line))) << line << "\n" << qUtf8Printable(run.out);
}

TEST_P(CommandLine, UnknownOptionFailsInRussian)
{
    const Finished run = runProgram(GetParam(), {QStringLiteral("--no-such-option")});
    EXPECT_EQ(run.status, 1) << qUtf8Printable(run.err);
    EXPECT_TRUE(run.err.contains(written("Неизвестный параметр «no-such-option».")))
        << qUtf8Printable(run.err);
    EXPECT_TRUE(run.out.isEmpty()) << qUtf8Printable(run.out);
}

TEST_P(CommandLine, ArgumentTooManyFailsInRussian)
{
    const Finished run = runProgram(GetParam(), GetParam().tooMany);
    EXPECT_EQ(run.status, 1) << qUtf8Printable(run.err);
    EXPECT_TRUE(run.err.contains(written(": лишний аргумент «") + GetParam().tooMany.last() + written("».")))
        << qUtf8Printable(run.err);
    // The help follows, so that a message box without a console still tells what the program takes.
    EXPECT_TRUE(run.out.startsWith(written("Использование: "))) << qUtf8Printable(run.out);
}

const ProgramCase kPrograms[] = {
    {{"frog"}, KIT_FROG, "[параметры]", {QStringLiteral("folder")}},
    {{"organmatch"}, KIT_ORGANMATCH, "[параметры]", {QStringLiteral("folder")}},
    {{"test"}, KIT_TEST, "[параметры]", {QStringLiteral("folder")}},
    {{"teacher"}, KIT_TEACHER, "[параметры] [папка]", {QStringLiteral("folder"), QStringLiteral("another")}},
};

INSTANTIATE_TEST_SUITE_P(Programs, CommandLine, ::testing::ValuesIn(kPrograms), kit::tests::ParamName());

} // namespace
