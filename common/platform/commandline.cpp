// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "commandline.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

namespace kit {

QString readCommandLine(const QString &description, const std::optional<OptionalArgument> &argument)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(description);
    parser.addHelpOption();
    parser.addVersionOption();
    if (argument)
        parser.addPositionalArgument(
            argument->name, argument->description, QLatin1Char('[') + argument->name + QLatin1Char(']'));
    // Shows the help, the version or an unknown option's error, and ends the
    // program then.
    parser.process(*QCoreApplication::instance());
    const QStringList given = parser.positionalArguments();
    const qsizetype allowed = argument ? 1 : 0;
    if (given.size() > allowed) {
        // In the encoding Qt writes its own messages in.
        std::fputs(qPrintable(QCoreApplication::applicationName() + QStringLiteral(": лишний аргумент «")
                       + given.at(allowed) + QStringLiteral("».\n")),
            stderr);
        parser.showHelp(EXIT_FAILURE);
    }
    return given.value(0);
}

} // namespace kit
