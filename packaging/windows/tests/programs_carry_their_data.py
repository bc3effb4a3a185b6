#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The FrogKit authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""Each Windows program of the kit, read back from its file: the manifest
and the version data it carries (program_data).

usage: programs_carry_their_data.py <numbers> <version> <product> <publisher> <copyright>
                                     <program.exe=description>...
"""

import os
import sys

import program_data


def main(numbers, version, product, publisher, copyright, *programs):
    kit = program_data.Kit(numbers, version, product, publisher, copyright)
    for pair in programs:
        path, description = pair.split("=", 1)
        data = open(path, "rb").read()
        what = os.path.basename(path)
        program_data.expect_program_manifest(data, what)
        kit.expect_version_data(data, description, what)
        print(f"{what}: {description}, {version}")
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
