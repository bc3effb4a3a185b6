#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The FrogKit authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""The MSI under Wine, as Group Policy or an administrator's msiexec deploys
it: an MSI of an older version (the same files, made here with a lower
version number and a product code of its own) installed silently with a test
folder of Cyrillic and blanks; the programs, the Start-menu entries (program
and start folder), the test folder with the sample t1.txt and an empty t2.txt,
and the owner, rights and service kit-setup set (its log); then the class's files changed, the newer MSI
installed over it with no test folder given, which replaces the older product
and keeps the folder and its files; and the removal, which takes the programs
and the entries and leaves the test folder with t1.txt, t2.txt and the detail
journal as they were.

usage: msi_under_wine.py <msi> <its product code> <wixl> <kit.wxs> <msi_texts.py> <msi-texts.txt>
                         <older version> <older product code> <sample t1.txt> <program.exe[=Start-menu name]>...

A program given without a name (the test's keeper) is installed with no
Start-menu entry.
"""

import os
import shutil
import subprocess
import sys

import kitx
import shortcut
import winex

PROGRAM_FOLDER = "C:\\Program Files\\FrogKit"
ALL_USERS_MENU = "C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\Строение лягушки"
USER_MENU = "C:\\users\\{user}\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs\\Строение лягушки"
TEST_FOLDER = "C:\\Школа\\7 А класс"
UNINSTALL = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\"
GUIDE = "guide.ru.html"
# Wine has no local groups: the teachers' group is given by its SID.
TEACHERS = "S-1-5-21-1004336348-1177238915-682003330-1105"
SETUP_LOG = "C:\\ProgramData\\FrogKit\\install.log"


def older_msi(folder, wixl, wxs, texts_script, texts, version, product_code):
    """The package of these files under an older version number."""
    msi = os.path.join(folder, "older.msi")
    subprocess.run([wixl, "--arch", "x64", "-D", f"Version={version}", "-D", f"ProductCode={product_code}",
                    "-o", msi, wxs], cwd=os.path.dirname(wxs), check=True, capture_output=True)
    subprocess.run(["/usr/bin/python3", texts_script, msi, texts, folder], check=True)
    return msi


def msiexec(wine, *args):
    return wine.run("msiexec", *args, timeout=240)


def menu_folder(wine):
    """Wine's msiexec puts a per-machine package's entries in the installing
    user's Start menu (it resolves ProgramMenuFolder for the user whatever
    ALLUSERS says); Windows puts them in the all-users one."""
    for folder in (ALL_USERS_MENU, USER_MENU.format(user=os.environ.get("USER", "root"))):
        if os.path.isdir(wine.unix_path(folder)):
            return folder
    raise AssertionError("no Start-menu folder «Строение лягушки»")


def check_installed(wine, programs, helpers):
    installed = sorted(os.listdir(wine.unix_path(PROGRAM_FOLDER)))
    expected = [exe for exe, _ in programs] + helpers + [GUIDE, "t1-sample.txt", "kit-setup.exe"]
    kitx.expect(sorted(set(installed) - {"teacher_questions.png", "teacher_results.png", "teacher_by_question.png"}), sorted(expected),
                "the program folder")
    menu = menu_folder(wine)
    kitx.expect(sorted(os.listdir(wine.unix_path(menu))),
                sorted([f"{name}.lnk" for _, name in programs] + ["Папка теста.lnk", "Руководство учителя.lnk"]),
                "the Start-menu entries")
    for exe, name in programs:
        link = shortcut.read(wine.unix_path(f"{menu}\\{name}.lnk"))
        kitx.expect(link["target"].lower(), f"{PROGRAM_FOLDER}\\{exe}".lower(), f"what «{name}» starts")
        kitx.expect(link["working_dir"].rstrip("\\"), TEST_FOLDER, f"where «{name}» starts")
    guide = shortcut.read(wine.unix_path(f"{menu}\\Руководство учителя.lnk"))
    kitx.expect(guide["target"].lower(), f"{PROGRAM_FOLDER}\\{GUIDE}".lower(), "what «Руководство учителя» opens")


def check_rights(wine):
    """kit-setup's steps, from its log: owner Administrators and protected
    lists on the folder and its files, the pupils passing through the
    folder alone, the folder's entry for the teachers, the service started
    (the rights in full and the service's rules are service_under_wine.py's)."""
    with open(wine.unix_path(SETUP_LOG), encoding="utf-8-sig") as log:
        lines = log.read().splitlines()
    asked = {}
    for line in lines:
        if line.startswith("права: «") and "»: задано " in line:
            path, sddl = line[len("права: «"):].split("»: задано ", 1)
            asked[path] = sddl
    for name in ("", "\\t1.txt", "\\t2.txt", "\\t2-details.csv"):
        sddl = asked.get(TEST_FOLDER + name, "")
        kitx.expect(sddl.startswith("O:BAD:P("), True, f"the owner and protected list of {TEST_FOLDER + name}: {sddl}")
        users = [ace for ace in sddl.split("(") if ace.endswith(";;;BU)")]
        kitx.expect(users, [] if name else ["A;;0x100020;;;BU)"], f"what Users may do on {TEST_FOLDER + name}")
    entry = f"{menu_folder(wine)}\\Папка теста.lnk"
    kitx.expect(asked.get(entry, "").endswith(f"(A;;0x1200a9;;;{TEACHERS})"), True, f"who reads {entry}: {asked}")
    kitx.expect(lines[-3:], ["служба запущена",
                             f"реестр: HKLM\\Software\\FrogKit\\KeeperServiceProgramFolder = {PROGRAM_FOLDER}",
                             "готово"], "the service started and recorded")


def products(wine):
    """The product codes of the kit's installed MSIs, from the saved registry."""
    wine.stop()
    found = []
    with open(os.path.join(wine.prefix, "system.reg"), encoding="utf-8", errors="replace") as f:
        for line in f:
            if line.lower().startswith("[" + UNINSTALL.replace("\\", "\\\\").lower() + "{"):
                key = line[1:].split("]")[0].replace("\\\\", "\\")
                code = key[len(UNINSTALL):]
                if winex.registry_values(wine.prefix, key).get("DisplayName") == "Строение лягушки":
                    found.append(code.strip("{}").upper())
    return found


def main(msi, product_code, wixl, wxs, texts_script, texts, older_version, older_code, sample_path, *pairs):
    winex.require_wine()
    programs = [tuple(pair.split("=", 1)) for pair in pairs if "=" in pair]
    # A program given without a name (the test's keeper) has no Start-menu entry.
    helpers = [name for name in pairs if "=" not in name]
    sample = open(sample_path, "rb").read()
    locales = winex.russian_locale(os.environ["KIT_WINE_LOCALES"])
    with kitx.temporary_folder("msi-") as folder:
        older = older_msi(folder, wixl, wxs, texts_script, texts, older_version, older_code)
        newer = os.path.join(folder, "newer.msi")
        shutil.copy(msi, newer)
        prefix = winex.prepare(os.path.join(folder, "prefix"), windows_fonts=False)
        with winex.Wine(prefix, locales) as wine:
            kitx.expect(msiexec(wine, "/i", winex.windows_path(older), "/qn", f"TESTDIR={TEST_FOLDER}",
                                f"TEACHERSID={TEACHERS}"), 0, "msiexec's exit status for the older package")
            check_installed(wine, programs, helpers)
            check_rights(wine)
            kitx.expect(open(wine.unix_path(TEST_FOLDER + "\\t1.txt"), "rb").read(), sample, "the sample t1.txt")
            kitx.expect(open(wine.unix_path(TEST_FOLDER + "\\t2.txt"), "rb").read(), b"", "the empty t2.txt")
            kitx.expect(products(wine), [older_code.upper()], "the kit's products after the first installation")

            # The class's files, as a teacher and the pupils leave them.
            files = {"t1.txt": b"teacher's own\r\n", "t2.txt": "Петров Иван8А\r\n".encode("cp1251"),
                     "t2-details.csv": "\ufeffдата;ученик\r\n".encode("utf-8")}
            for name, data in files.items():
                with open(wine.unix_path(f"{TEST_FOLDER}\\{name}"), "wb") as f:
                    f.write(data)

            kitx.expect(msiexec(wine, "/i", winex.windows_path(newer), "/qn", f"TEACHERSID={TEACHERS}"), 0,
                        "msiexec's exit status for the upgrade")
            kitx.expect(products(wine), [product_code.upper()], "the kit's products after the upgrade")
            check_installed(wine, programs, helpers)
            check_rights(wine)
            for name, data in files.items():
                kitx.expect(open(wine.unix_path(f"{TEST_FOLDER}\\{name}"), "rb").read(), data, f"{name} after the upgrade")

            kitx.expect(msiexec(wine, "/x", winex.windows_path(newer), "/qn"), 0, "msiexec's exit status for the removal")
            kitx.expect(products(wine), [], "the kit's products after the removal")
            kitx.expect(winex.registry_values(wine.prefix, "System\\CurrentControlSet\\Services\\FrogKitKeeper"), {},
                        "the keeper's service after the removal")
            kitx.expect(os.path.exists(wine.unix_path(PROGRAM_FOLDER)), False, "the program folder after removal")
            for menu in (ALL_USERS_MENU, USER_MENU.format(user=os.environ.get("USER", "root"))):
                kitx.expect(os.path.exists(wine.unix_path(menu)), False, f"{menu} after removal")
            for name, data in files.items():
                kitx.expect(open(wine.unix_path(f"{TEST_FOLDER}\\{name}"), "rb").read(), data, f"{name} after removal")

            # A step of kit-setup that fails (Wine cannot make the teachers'
            # group) fails the installation, which is rolled back: Windows's
            # msiexec says 1603; Wine's 1627, of which Unix keeps 8 bits.
            kitx.expect(msiexec(wine, "/i", winex.windows_path(newer), "/qn", f"TESTDIR={TEST_FOLDER}"), 1627 % 256,
                        "msiexec's exit status when kit-setup fails")
            with open(wine.unix_path(SETUP_LOG), encoding="utf-8-sig") as log:
                kitx.expect("ошибка: группа «Учителя биологии» не находится" in log.read(), True,
                            "the group's failure in kit-setup's log")
            kitx.expect(products(wine), [], "the kit's products after a failed installation")
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
