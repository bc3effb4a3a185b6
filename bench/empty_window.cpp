// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/application.h"
#include "platform/window.h"

int main(int argc, char *argv[])
{
    kit::Application app(argc, argv);
    kit::Window form1("Form1", "Пустое окно", 6345, 6825);
    return app.start(form1);
}
