// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "labelling_window.h"
#include "platform/application.h"
#include "platform/commandline.h"

// Sets up the application, then starts it with the exercise window; the result becomes the exit
// status.
int main(int argc, char *argv[])
{
    kit::Application app(argc, argv);
    kit::readCommandLine(
        QStringLiteral("Подпиши органы лягушки: перетащите названия органов к стрелкам и проверьте себя."));
    // Declared after app, so the window is destroyed first.
    labelling::LabellingWindow form1;
    return app.start(form1);
}
