// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "atlas_window.h"
#include "platform/application.h"
#include "platform/commandline.h"

// Creates the application object first, since Qt widgets cannot exist without one, and so destroys
// it last, after the window.
int main(int argc, char *argv[])
{
    kit::Application app(argc, argv);
    kit::readCommandLine(QStringLiteral(
        "Атлас органов лягушки: щёлкните по органу вскрытой лягушки, чтобы прочитать его название."));
    atlas::AtlasWindow form1;
    return app.start(form1);
}
