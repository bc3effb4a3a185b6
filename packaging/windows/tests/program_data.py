# SPDX-FileCopyrightText: 2026 The FrogKit authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""What every Windows file of the kit must say of itself: its version data
(the kit's name, maker, licence and version, and a Russian description of
the file) and, for the programs, their manifest."""

import pe_file

ASM_V1 = "{urn:schemas-microsoft-com:asm.v1}"
ASM_V3 = "{urn:schemas-microsoft-com:asm.v3}"
COMPATIBILITY = "{urn:schemas-microsoft-com:compatibility.v1}"
SETTINGS_2005 = "{http://schemas.microsoft.com/SMI/2005/WindowsSettings}"
SETTINGS_2016 = "{http://schemas.microsoft.com/SMI/2016/WindowsSettings}"
SETTINGS_2019 = "{http://schemas.microsoft.com/SMI/2019/WindowsSettings}"
WINDOWS_10 = "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"


def expect(actual, expected, what):
    if actual != expected:
        raise AssertionError(f"{what}: «{actual}», expected «{expected}»")


class Kit:
    """What the build says the files carry."""

    def __init__(self, numbers, version, product, publisher, copyright):
        self.numbers = tuple(int(n) for n in numbers.split("."))
        self.version, self.product, self.publisher, self.copyright = version, product, publisher, copyright

    def expect_version_data(self, data, description, what):
        info = pe_file.version(data)
        expect(info.get("FileVersion#"), self.numbers, f"{what}: the file version")
        expect(info.get("ProductVersion#"), self.numbers, f"{what}: the product version")
        # Russian; the code page of the table is the maker's (NSIS writes 1251
        # for text it stores in UTF-16 all the same).
        expect([language for language, _ in info.get("Translation", [])], [0x419],
               f"{what}: the language of its version data")
        for key, expected in (("ProductName", self.product), ("CompanyName", self.publisher),
                              ("LegalCopyright", self.copyright), ("FileDescription", description),
                              ("FileVersion", self.version), ("ProductVersion", self.version)):
            expect(info.get(key), expected, f"{what}: {key}")


def expect_program_manifest(data, what):
    """Runs as the account that starts it, made for Windows 10 and 11, sharp
    at each monitor's own scale, in the system's ANSI code page."""
    manifest = pe_file.manifest(data)
    if manifest is None:
        raise AssertionError(f"{what}: no manifest")
    levels = [e.get("level") for e in manifest.iter(f"{ASM_V3}requestedExecutionLevel")]
    expect(levels, ["asInvoker"], f"{what}: the execution level")
    systems = [e.get("Id") for e in manifest.iter(f"{COMPATIBILITY}supportedOS")]
    expect(systems, [WINDOWS_10], f"{what}: the systems it says it supports")
    expect([e.text for e in manifest.iter(f"{SETTINGS_2016}dpiAwareness")], ["PerMonitorV2"],
           f"{what}: its DPI awareness")
    expect([e.text for e in manifest.iter(f"{SETTINGS_2005}dpiAware")], ["true/pm"],
           f"{what}: its DPI awareness before Windows 10 1607")
    # The test's files are Windows-1251 by the ANSI code page: UTF-8 there
    # would change every byte of them outside ASCII.
    expect([e.text for e in manifest.iter(f"{SETTINGS_2019}activeCodePage")], [],
           f"{what}: a code page of its own")
