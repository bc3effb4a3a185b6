// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "labelling_window.h"
#include "platform/application.h"

int main(int argc, char *argv[])
{
    kit::Application app(argc, argv);
    labelling::LabellingWindow form1;
    return app.start(form1);
}
