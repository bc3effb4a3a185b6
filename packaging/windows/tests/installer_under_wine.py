#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The FrogKit authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""The Windows installer under Wine, as an administrator deploys it to a
classroom: a silent install into a fresh prefix with the test folder given
(Cyrillic and blanks in its path), the Start-menu entries and the folder
each starts in, the rights asked for on the test folder, a shortcut started
as a pupil would, the entry in the list of installed programs and the
version data of the installer and the uninstaller, an install over it that
keeps the teacher's files, and the uninstaller, which keeps the questions and
the results.

usage: installer_under_wine.py <installer> <sample t1.txt> <numbers> <version> <product> <publisher>
                               <copyright> <guide's pictures;...> <program.exe[=Start-menu name]>...

A program given without a name (the test's keeper) is installed with no
Start-menu entry.
"""

import os
import sys

import kitx
import program_data
import shortcut
import winex

PROGRAM_FOLDER = "C:\\Program Files\\FrogKit"
MENU_FOLDER = "C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\Строение лягушки"
TEST_FOLDER = "C:\\Школа\\7 А класс"
WELCOME = "Проверь свои знания по биологии"
UNINSTALL_KEY = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\FrogKit"
GUIDE = "guide.ru.html"
TEACHERS = "S-1-5-21-1004336348-1177238915-682003330-1105"


def asked_rights(wine):
    """{path: SDDL} kit-setup logged as set."""
    asked = {}
    with open(wine.unix_path(PROGRAM_FOLDER + "\\install.log"), encoding="utf-8-sig") as log:
        for line in log.read().splitlines():
            if line.startswith("права: «") and "»: задано " in line:
                path, sddl = line[len("права: «"):].split("»: задано ", 1)
                asked[path] = sddl
    return asked


def install(wine, installer, folder, log):
    # Wine has no local groups: the teachers' group is given by its SID.
    status = wine.run(installer, "/S", f"/TESTDIR={TEST_FOLDER}", f"/TEACHERSID={TEACHERS}", log=log)
    kitx.expect(status, 0, "the installer's exit status")


def check_installed(wine, programs, helpers, pictures, sample):
    installed = sorted(os.listdir(wine.unix_path(PROGRAM_FOLDER)))
    kitx.expect(installed, sorted([exe for exe, _ in programs] + helpers
                                  + [GUIDE, *pictures, "uninstall.exe", "kit-setup.exe", "install.log"]),
                "the program folder")
    kitx.expect(open(wine.unix_path(TEST_FOLDER + "\\t1.txt"), "rb").read(), sample, "the sample t1.txt")
    kitx.expect(open(wine.unix_path(TEST_FOLDER + "\\t2.txt"), "rb").read(), b"", "the empty t2.txt")
    kitx.expect(open(wine.unix_path(TEST_FOLDER + "\\t2-details.csv"), "rb").read(), b"", "the empty detail journal")
    entries = sorted(os.listdir(wine.unix_path(MENU_FOLDER)))
    kitx.expect(entries, sorted([f"{name}.lnk" for _, name in programs]
                                + ["Папка теста.lnk", "Руководство учителя.lnk"]), "the Start-menu entries")
    for exe, name in programs:
        link = shortcut.read(wine.unix_path(f"{MENU_FOLDER}\\{name}.lnk"))
        kitx.expect(link["target"].lower(), f"{PROGRAM_FOLDER}\\{exe}".lower(), f"what «{name}» starts")
        kitx.expect(link["working_dir"], TEST_FOLDER, f"where «{name}» starts")
    guide = shortcut.read(wine.unix_path(f"{MENU_FOLDER}\\Руководство учителя.lnk"))
    kitx.expect(guide["target"].lower(), f"{PROGRAM_FOLDER}\\{GUIDE}".lower(), "what «Руководство учителя» opens")


def check_rights(wine):
    """Owner Administrators and a protected list on the folder and each
    file; the pupils (Users) pass through the folder and read nothing."""
    asked = asked_rights(wine)
    paths = [TEST_FOLDER] + [f"{TEST_FOLDER}\\{name}" for name in ("t1.txt", "t2.txt", "t2-details.csv")]
    for path in paths:
        sddl = asked.get(path, "")
        kitx.expect(sddl.startswith("O:BAD:P("), True, f"the owner and protected list of {path}: {sddl}")
        users = [ace for ace in sddl.split("(") if ace.endswith(";;;BU)")]
        kitx.expect(users, ["A;;0x100020;;;BU)"] if path == TEST_FOLDER else [], f"what Users may do on {path}")


def check_entry(wine, kit):
    """The kit in the list of installed programs, read from the saved
    registry: a version Windows can compare, the kit's own in full beside it,
    who made it, its size and where its guide is."""
    wine.stop()
    entry = winex.registry_values(wine.prefix, UNINSTALL_KEY)
    kitx.expect(entry.get("DisplayName"), kit.product, "the entry's name")
    kitx.expect(entry.get("DisplayVersion"), ".".join(map(str, kit.numbers)), "the entry's version")
    kitx.expect(entry.get("FullVersion"), kit.version, "the entry's full version")
    kitx.expect(entry.get("Publisher"), kit.publisher, "the entry's publisher")
    kitx.expect(entry.get("HelpLink"), f"{PROGRAM_FOLDER}\\{GUIDE}", "the entry's help")
    folder = wine.unix_path(PROGRAM_FOLDER)
    size = sum(os.path.getsize(os.path.join(folder, name)) for name in os.listdir(folder)) // 1024
    kitx.expect(entry.get("EstimatedSize", 0) in range(size - 16, size + 16), True,
                f"the entry's size, {entry.get('EstimatedSize')} KiB for {size} KiB")


def check_version_data(wine, installer, kit):
    kit.expect_version_data(open(installer, "rb").read(), f"Установка комплекта «{kit.product}»", "the installer")
    uninstaller = wine.unix_path(PROGRAM_FOLDER + "\\uninstall.exe")
    kit.expect_version_data(open(uninstaller, "rb").read(), f"Удаление комплекта «{kit.product}»",
                            "the uninstaller")


def start_from_menu(wine, name):
    """Starts a Start-menu entry as Explorer does; the folder its program runs in."""
    wine.run("start", f"{MENU_FOLDER}\\{name}.lnk", timeout=60)
    window = winex.window(WELCOME, timeout=60)
    pid = kitx.run("xdotool", "getwindowpid", window.id).strip()
    return os.path.realpath(f"/proc/{pid}/cwd")


def uninstall(wine):
    status = wine.run(wine.unix_path(PROGRAM_FOLDER + "\\uninstall.exe"), "/S")
    kitx.expect(status, 0, "the uninstaller's exit status")
    # The uninstaller runs on from a copy of itself, which removes the folder.
    kitx.wait_until(lambda: not os.path.exists(wine.unix_path(PROGRAM_FOLDER)), "the program folder removed", 60)


def main(installer, sample_path, numbers, version, product, publisher, copyright, pictures, *program_names):
    winex.require_wine()
    kit = program_data.Kit(numbers, version, product, publisher, copyright)
    programs = [tuple(pair.split("=", 1)) for pair in program_names if "=" in pair]
    helpers = [name for name in program_names if "=" not in name]
    sample = open(sample_path, "rb").read()
    locales = winex.russian_locale(os.environ["KIT_WINE_LOCALES"])
    with kitx.temporary_folder("installer-") as folder:
        prefix = winex.prepare(os.path.join(folder, "prefix"), windows_fonts=False)
        with winex.Wine(prefix, locales) as wine:
            log = os.path.join(folder, "install.log")
            with open(log, "wb") as out:
                install(wine, installer, folder, out)
            check_installed(wine, programs, helpers, pictures.split(";"), sample)
            check_rights(wine)
            check_version_data(wine, installer, kit)
            check_entry(wine, kit)

            test = next(name for exe, name in programs if exe == "test.exe")
            kitx.expect(start_from_menu(wine, test), os.path.realpath(wine.unix_path(TEST_FOLDER)),
                        f"the folder «{test}» runs in")
            wine.stop()

            # A teacher's questions and the pupils' results stay through an
            # install over the kit (the service stopped and started again)
            # and through its removal.
            questions, results = b"teacher's own\r\n", "Петров Иван8А\r\n".encode("cp1251")
            with open(wine.unix_path(TEST_FOLDER + "\\t1.txt"), "wb") as f:
                f.write(questions)
            with open(wine.unix_path(TEST_FOLDER + "\\t2.txt"), "wb") as f:
                f.write(results)
            with open(os.path.join(folder, "again.log"), "wb") as out:
                install(wine, installer, folder, out)
            uninstall(wine)
            kitx.expect(os.path.exists(wine.unix_path(MENU_FOLDER)), False, "the Start-menu folder after removal")
            wine.stop()
            kitx.expect(winex.registry_values(wine.prefix, "System\\CurrentControlSet\\Services\\FrogKitKeeper"), {},
                        "the keeper's service after removal")
            kitx.expect(open(wine.unix_path(TEST_FOLDER + "\\t1.txt"), "rb").read(), questions, "t1.txt")
            kitx.expect(open(wine.unix_path(TEST_FOLDER + "\\t2.txt"), "rb").read(), results, "t2.txt")
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
