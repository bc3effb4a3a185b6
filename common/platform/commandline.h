// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <optional>

namespace kit {

// An argument a program may be given, as its help names and describes it.
struct OptionalArgument
{
    QString name;
    QString description;
};

// Reads the program's command line, as every program of the kit reads it:
// -h/--help and -v/--version show the help or the version (KIT_VERSION) and
// end the program with status 0; an unknown option or one argument too many
// ends it with status 1 and the error. The texts are Russian, Qt's own words
// ("Использование:", "Параметры:") from its translation, which the
// application has loaded. Where a Windows program has neither a console nor
// redirected output, Qt shows them in a message box.
// Returns the optional argument given, empty when there is none.
QString readCommandLine(const QString &description, const std::optional<OptionalArgument> &argument = {});

} // namespace kit
