// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "test_window.h"

#include "platform/application.h"

int main(int argc, char *argv[])
{
    // The keeper first, so that it opens and reads the test's files while
    // the toolkit starts.
    biotest::KeeperClient keeper = biotest::KeeperClient::startBesideThisProgram();
    kit::Application app(argc, argv);
    biotest::TestWindow form1(std::move(keeper));
    return app.start(form1);
}
