#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The FrogKit authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""Each Windows program of the kit, read back from its file: the manifest
and the version data it carries (program_data), and no function of Windows
10 among those the loader must find before the program runs, so that an
older Windows starts it and it can say why it cannot run.

usage: programs_carry_their_data.py <numbers> <version> <product> <publisher> <copyright>
                                     <late imports .def> <program.exe=description>...
"""

import os
import sys

import pe_file
import program_data


def late_imports(definition):
    """The DLL and the functions a .def for dlltool names."""
    lines = [line.split(";")[0].strip() for line in open(definition, encoding="utf-8")]
    lines = [line for line in lines if line]
    dll = next(line.split()[1] for line in lines if line.startswith("LIBRARY"))
    return dll.upper(), set(lines[lines.index("EXPORTS") + 1:])


def main(numbers, version, product, publisher, copyright, definition, *programs):
    kit = program_data.Kit(numbers, version, product, publisher, copyright)
    dll, windows10 = late_imports(definition)
    for pair in programs:
        path, description = pair.split("=", 1)
        data = open(path, "rb").read()
        what = os.path.basename(path)
        program_data.expect_program_manifest(data, what)
        kit.expect_version_data(data, description, what)
        imported = pe_file.imports(data)
        program_data.expect(sorted(windows10 & set(imported.get(dll, []))), [],
                            f"{what}: functions of Windows 10 the loader must find in {dll}")
        print(f"{what}: {description}, {version}")
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
