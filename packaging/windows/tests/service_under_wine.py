#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The FrogKit authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""The installed kit's keeper as a service, under Wine: a silent install
registers the service FrogKitKeeper (on demand, under NT SERVICE\\FrogKitKeeper)
and starts it; the installed test, started by a pupil in a folder of his own
that holds questions and a log of his own, is taken through 27 questions and
its record goes through the service's pipe into the installed test folder,
while the pupil's process holds none of the folder's files (its open files
read from /proc, with the service's as the proof that the probe sees them).
The owner and access lists kit-setup asked for on the folder, its files and
the teachers' Start-menu entry are read from its log: Wine keeps no security
descriptor of a file (it turns an access list into Unix mode bits and makes
one up from them when asked), so what the system stored cannot be read back
here. A folder another account owns is refused, and a teachers' group Wine
cannot make fails the install: both with a non-zero exit and the log.

The service's own rules are keeper-service-driver.exe's: two windows'
runs at once, both recorded; the ninth window at once refused, and a place
freed given to the next; a message out of order ending the session; a
window that never greets cut off.

usage: service_under_wine.py <installer> <biotest_app_probe.exe> <sample t1.txt> <biotest tests folder>
                             <keeper-service-driver.exe>
"""

import csv
import io
import os
import pwd
import shutil
import signal
import sys

import kitx
import winex

PROGRAM_FOLDER = "C:\\Program Files\\FrogKit"
MENU_FOLDER = "C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\Строение лягушки"
TEST_FOLDER = "C:\\Школа\\7 А класс"
# Wine has no local groups (NetLocalGroupAdd reports success and makes
# nothing): the installer is given a group by its SID, as for a domain's.
TEACHERS = "S-1-5-21-1004336348-1177238915-682003330-1105"
SERVICE_SID = "S-1-5-80-3915167658-3792528257-1431830799-1647749420-547989128"
SERVICE_KEY = "System\\CurrentControlSet\\Services\\FrogKitKeeper"
MODIFY, TRAVERSE, READ = "0x1301bf", "0x100020", "0x1200a9"
PETROV = "Петров Иван8А\r\nПроцент верных ответов\r\n 74 \r\n".encode("cp1251")


def expected_rights():
    """What the rights are to be, written out here apart from kit-setup's
    code: owner Administrators; Administrators and the system full control,
    the service and the teachers modify; Users pass through the folder and
    nothing more; the Start-menu entry read by the teachers alone."""
    file_acl = f"(A;;FA;;;BA)(A;;FA;;;SY)(A;;{MODIFY};;;{SERVICE_SID})(A;;{MODIFY};;;{TEACHERS})"
    folder_acl = (f"(A;OICI;FA;;;BA)(A;OICI;FA;;;SY)(A;OICI;{MODIFY};;;{SERVICE_SID})"
                  f"(A;OICI;{MODIFY};;;{TEACHERS})(A;;{TRAVERSE};;;BU)")
    rights = {TEST_FOLDER: "O:BAD:P" + folder_acl}
    for name in ("t1.txt", "t2.txt", "t2-details.csv"):
        rights[f"{TEST_FOLDER}\\{name}"] = "O:BAD:P" + file_acl
    rights[f"{MENU_FOLDER}\\Папка теста.lnk"] = f"O:BAD:P(A;;FA;;;BA)(A;;FA;;;SY)(A;;{READ};;;{TEACHERS})"
    return rights


def install_log(wine):
    with open(wine.unix_path(PROGRAM_FOLDER + "\\install.log"), encoding="utf-8-sig") as log:
        return log.read().splitlines()


def asked_rights(lines):
    """{path: SDDL} of the log's «права: «path»: задано SDDL» lines."""
    asked = {}
    for line in lines:
        if line.startswith("права: «") and "»: задано " in line:
            path, sddl = line[len("права: «"):].split("»: задано ", 1)
            asked[path] = sddl
    return asked


def install(wine, *options):
    return wine.run(os.environ["KIT_INSTALLER"], "/S", *options, timeout=180)


def check_service_registered(wine):
    wine.stop()
    entry = winex.registry_values(wine.prefix, SERVICE_KEY)
    kitx.expect(entry.get("ImagePath"), f'"{PROGRAM_FOLDER}\\test-keeper.exe" --service', "the service's program")
    kitx.expect(entry.get("ObjectName"), "NT SERVICE\\FrogKitKeeper", "the service's account")
    kitx.expect(entry.get("Start"), 3, "the service's start: on demand")


def processes(prefix):
    """{pid: command line} of the processes of the Wine prefix `prefix`: other
    tests on this machine may run keepers of their own."""
    found = {}
    wanted = b"WINEPREFIX=" + os.fsencode(prefix)
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{pid}/environ", "rb") as f:
                if wanted not in f.read().split(b"\0"):
                    continue
            with open(f"/proc/{pid}/cmdline", "rb") as f:
                found[pid] = f.read().replace(b"\0", b" ").decode("utf-8", "replace")
        except OSError:
            pass
    return found


def open_files(pid):
    names = []
    try:
        for fd in os.listdir(f"/proc/{pid}/fd"):
            try:
                names.append(os.readlink(f"/proc/{pid}/fd/{fd}"))
            except OSError:
                pass
    except OSError:
        pass
    return names


def files_in(folder, names):
    folder = os.path.realpath(folder) + os.sep
    return sorted(name for name in names if name.startswith(folder))


def check_handles(wine, pupil_pid):
    """In the middle of the run: the service holds the log open, and no
    process of the pupil's holds a file of the test folder (his test, nor a
    keeper of his: the only keeper is the service)."""
    folder = wine.unix_path(TEST_FOLDER)
    keepers = {pid: line for pid, line in processes(wine.prefix).items() if "test-keeper.exe" in line}
    services = [pid for pid, line in keepers.items() if "--service" in line]
    kitx.expect(len(services), 1, f"one keeper, the service: {keepers}")
    kitx.wait_until(lambda: os.path.join(os.path.realpath(folder), "t2.txt") in open_files(services[0]),
                    "the service holding t2.txt (the probe sees a process's files)")
    kitx.expect(files_in(folder, open_files(pupil_pid)), [], "the test folder's files the pupil's test holds")


def journal_rows(wine):
    with open(wine.unix_path(TEST_FOLDER + "\\t2-details.csv"), encoding="utf-8-sig", newline="") as f:
        return list(csv.reader(io.StringIO(f.read()), delimiter=";"))


def run_the_test(wine, folder, probe, sample, tests_folder):
    """A pupil's run of the installed test, started in a folder of his own
    with questions and a log of his own, which the service must not touch."""
    sys.path.insert(0, tests_folder)
    import test_exe_under_wine as pupil_run

    test = wine.unix_path(PROGRAM_FOLDER + "\\test.exe")
    shutil.copyfile(probe, test)
    own = os.path.join(folder, "pupil's own")
    os.mkdir(own)
    shutil.copyfile(sample, os.path.join(own, "t1.txt"))
    with open(os.path.join(own, "t2.txt"), "wb"):
        pass
    pupil = pupil_run.Pupil(wine, test, own, folder, "service")
    pupil.answer(sample)
    check_handles(wine, pupil.pid)
    pupil.accept_result(pupil.take_result())
    kitx.expect_soon(lambda: open(wine.unix_path(TEST_FOLDER + "\\t2.txt"), "rb").read(), PETROV,
                     "the installed folder's t2.txt")
    kitx.expect(open(os.path.join(own, "t2.txt"), "rb").read(), b"", "the pupil's own t2.txt")
    # The window stays on the screen with the grade; closed, it frees its
    # place in the service at once (the limit's check counts them all).
    os.kill(int(pupil.pid), signal.SIGKILL)
    os.waitpid(int(pupil.pid), 0)
    rows = journal_rows(wine)
    kitx.expect(len(rows), 2, "the journal's header and one line")
    # Under Wine the service and the pupil are one account: that the name is
    # the pipe client's, not the service's, is the code's, not shown here.
    kitx.expect(rows[1][2:4], [pwd.getpwuid(os.getuid()).pw_name, "Петров Иван8А"], "the journal's account and pupil")


def check_service_rules(wine, driver):
    before = open(wine.unix_path(TEST_FOLDER + "\\t2.txt"), "rb").read()
    for check in ("two-at-once", "limit", "off-protocol", "silent"):
        kitx.expect(wine.run(driver, check, timeout=240), 0, f"the driver's check {check}")
    records = ["Первый Пётр7А", "Вторая Анна7А"]
    after = open(wine.unix_path(TEST_FOLDER + "\\t2.txt"), "rb").read()
    kitx.expect(after[:len(before)], before, "t2.txt before the two runs")
    names = after[len(before):].decode("cp1251").split("\r\n")[0::3][:-1]
    kitx.expect(sorted(names), sorted(records), "the two runs' records, and nothing of the others")
    kitx.expect(sorted(row[3] for row in journal_rows(wine)[2:]), sorted(records), "the two runs' journal lines")


def check_refused_folder(wine, folder):
    """A folder another account owns (Wine reads a folder of another Unix
    user as owned by S-1-5-7) is refused, and the service is left as it was."""
    foreign = "C:\\Чужая папка"
    os.mkdir(wine.unix_path(foreign))
    os.chown(wine.unix_path(foreign), 4321, 4321)
    status = install(wine, f"/TESTDIR={foreign}", f"/TEACHERSID={TEACHERS}")
    kitx.expect(status, 3, "the installer's exit status for a folder of another's")
    lines = install_log(wine)
    refusal = [line for line in lines if line.startswith("ошибка: папка «" + foreign + "» принадлежит")]
    kitx.expect(len(refusal), 1, f"the refusal in the log: {lines}")
    kitx.expect(asked_rights(lines), {}, "rights set on a refused folder")


def check_failed_group(wine):
    """Without a group given, the installer makes «Учителя биологии»; Wine's
    stub makes nothing, kit-setup finds no group, and the install fails."""
    status = install(wine, f"/TESTDIR={TEST_FOLDER}")
    kitx.expect(status, 4, "the installer's exit status when the teachers' group is not made")
    lines = install_log(wine)
    kitx.expect(any(line.startswith("ошибка: группа «Учителя биологии» не находится") for line in lines), True,
                f"the group's failure in the log: {lines}")


def main(installer, probe, sample, tests_folder, driver):
    winex.require_wine()
    if os.getuid() != 0:
        print("skipped: a folder of another owner needs root to be made")
        return kitx.SKIP
    os.environ["KIT_INSTALLER"] = installer
    locales = winex.russian_locale(os.environ["KIT_WINE_LOCALES"])
    with kitx.temporary_folder("service-") as folder:
        prefix = winex.prepare(os.path.join(folder, "prefix"))
        with winex.Wine(prefix, locales) as wine:
            kitx.expect(install(wine, f"/TESTDIR={TEST_FOLDER}", f"/TEACHERSID={TEACHERS}"), 0,
                        "the installer's exit status")
            lines = install_log(wine)
            kitx.expect(lines[-3:-1], ["служба запущена",
                                       f"реестр: HKLM\\Software\\FrogKit\\KeeperServiceProgramFolder = {PROGRAM_FOLDER}"],
                        "the service started and recorded")
            kitx.expect(asked_rights(lines), expected_rights(), "the owner and rights kit-setup set")
            for line in lines:
                if "»: прочитано " in line:
                    print("Wine read back:", line)
            check_service_registered(wine)
            # The server was ended: the test starts the service on demand.
            run_the_test(wine, folder, probe, sample, tests_folder)
            check_service_rules(wine, driver)
            check_refused_folder(wine, folder)
            check_failed_group(wine)
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main(*(os.path.abspath(arg) for arg in sys.argv[1:])))
