// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "biotest/keeper_program.h"

int main(int argc, char *argv[])
{
    return biotest::keeper::runKeeper(argc, argv);
}
