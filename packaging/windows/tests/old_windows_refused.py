#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The FrogKit authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""The kit on a Windows older than 10, under Wine told to be Windows 8.1: the
installer says in Russian why it will not install and installs nothing,
silent or not; the MSI, silent, fails with nothing installed, its Russian
reason in its launch conditions (read with msiinfo); each program, started all the same, says why it cannot run
and ends. (Wine has every function of Windows 10 whatever it says it is: that
Windows 8.1 loads the programs at all, their late imports of USER32.dll's
Windows 10 functions, is read from their import tables by
programs_carry_their_data.)

usage: old_windows_refused.py <installer> <msi> <product> <program.exe>...
"""

import os
import re
import shutil
import subprocess
import sys

import kitx
import winex

PROGRAM_FOLDER = "C:\\Program Files\\FrogKit"


def message_texts(log):
    """The texts of the message boxes shown, from Wine's "dialog" channel,
    which writes each box's text as it sets it."""
    found = []
    for line in open(log, "rb").read().decode("latin-1").splitlines():
        for text in re.findall(r'L"((?:[^"\\]|\\.)*)"', line):
            found.append(re.sub(r"\\x?([0-9a-f]{4})", lambda m: chr(int(m.group(1), 16)), text))
    return found


def windows_81(wine):
    wine.run("winecfg", "/v", "win81")
    wine.stop()
    kitx.expect(winex.registry_values(wine.prefix, "Software\\Microsoft\\Windows NT\\CurrentVersion")
                .get("CurrentVersion"), "6.3", "the prefix's Windows version")


def expect_refusal(wine, folder, program, caption, refusal, status):
    """Starts the program; its message box has the caption and a text that
    begins with the refusal; Return closes it, and the program ends with the
    status."""
    log = os.path.join(folder, os.path.basename(program) + ".log")
    with open(log, "wb") as out:
        process = wine.start(program, debug="+dialog,+msgbox", log=out)
        box = winex.window(caption, timeout=60)
        texts = message_texts(log)
        # Wine's channel cuts a long text short.
        kitx.expect(any(len(text) >= 40 and (text.startswith(refusal) or refusal.startswith(text)) for text in texts),
                    True,
                    f"{os.path.basename(program)}: the refusal among the texts shown: {texts}")
        kitx.give_keyboard_to(box)
        kitx.key("Return")
        kitx.expect(process.wait(timeout=60), status, f"{os.path.basename(program)}: the exit status")


def main(installer, msi, product, *programs):
    winex.require_wine()
    locales = winex.russian_locale(os.environ["KIT_WINE_LOCALES"])
    refusal = f"Комплект «{product}» работает только в 64-разрядной Windows 10 или 11"
    with kitx.temporary_folder("old-windows-") as folder:
        prefix = winex.prepare(os.path.join(folder, "prefix"), windows_fonts=False)
        with winex.Wine(prefix, locales) as wine:
            windows_81(wine)

            # Silent: no box to answer, a failure for the deployment tool.
            kitx.expect(wine.run(installer, "/S"), 2, "the silent installer's exit status")
            kitx.expect(os.path.exists(wine.unix_path(PROGRAM_FOLDER)), False, "the program folder")

            expect_refusal(wine, folder, installer, f"Установка комплекта «{product}»", refusal, 2)
            kitx.expect(os.path.exists(wine.unix_path(PROGRAM_FOLDER)), False, "the program folder")

            # The launch condition fails the installation: Windows's msiexec
            # ends with 1603, Wine 8's with 67; with a user interface it
            # shows the condition's text.
            # A name of its own: Wine's msiexec takes the build's "~" for a short name's.
            package = os.path.join(folder, "kit.msi")
            shutil.copy(msi, package)
            kitx.expect(wine.run("msiexec", "/i", winex.windows_path(package), "/qn", timeout=240) in (1603, 67), True,
                        "msiexec's exit status a failure")
            kitx.expect(os.path.exists(wine.unix_path(PROGRAM_FOLDER)), False, "the program folder after the MSI")
            conditions = subprocess.run(["msiinfo", "export", msi, "LaunchCondition"], check=True,
                                        capture_output=True, text=True).stdout
            kitx.expect(refusal in conditions, True, f"the MSI's refusal among its launch conditions:\n{conditions}")

            for program in programs:
                expect_refusal(wine, folder, program, product,
                               f"Программы комплекта «{product}» работают только в 64-разрядной Windows 10 или 11",
                               1)
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
