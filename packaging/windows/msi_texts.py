#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The FrogKit authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""msi_texts.py MSI TEXTS: the MSI's Russian texts, written after wixl.

wixl 0.101 keeps the package's tables in no code page (it takes no
Codepage from the .wxs) and so drops every string outside ASCII: the .wxs
holds ASCII placeholders, and this sets the tables' code page to
Windows-1251 (msibuild) and then puts each text in its placeholder's place.
TEXTS holds one per line, tab-separated: table, column, placeholder, text."""

import subprocess
import sys

FORCE_CODEPAGE = "\r\n\r\n1251\t_ForceCodepage\r\n"


def main(msi, texts, work):
    with open(f"{work}/_ForceCodepage.idt", "w", encoding="ascii", newline="") as f:
        f.write(FORCE_CODEPAGE)
    subprocess.run(["msibuild", msi, "-i", f"{work}/_ForceCodepage.idt"], check=True)
    for line in open(texts, encoding="utf-8").read().splitlines():
        if not line:
            continue
        table, column, placeholder, text = line.split("\t")
        if "'" in text or "'" in placeholder:
            sys.exit(f"a quote in «{text}»")
        text.encode("cp1251")
        query = f"UPDATE `{table}` SET `{column}` = '{text}' WHERE `{column}` = '{placeholder}'"
        subprocess.run(["msibuild", msi, "-q", query], check=True)
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
