#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The FrogKit authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""The kit's Debian package on a fresh Debian 12, as a school's administrator
installs it and a pupil starts it.

debootstrap makes a minimal Debian 12 root; `apt install
--no-install-recommends ./<package>.deb` installs the kit and what it
depends on into it, from the Debian mirror of this machine's apt sources,
over a result log an earlier version left open to all, and over the package
of an older commit when one is given, which must keep the teacher's setting
and the pupils' results. Then each program is started from its installed
desktop entry by an unprivileged pupil account, on the X display it is
given (./kit check runs it under own_display.py), and its window is read
back with xdotool and screenshots: the atlas, the labelling exercise, and
the biology test answered to the end in its default folder by two pupils.
The class's files are tried as the pupils and a teacher meet them: a pupil
can neither read the questions nor change, empty or lock the results, and
the test holds neither them nor any privilege, its keeper holds them out of
the pupil's reach, and a screen reader in the pupil's session still reads
its windows; a teacher's account
in the kit's group reads the results and replaces the questions. A GTK
module from the pupil's home, loaded through Qt's GTK platform theme, finds
neither the class's files nor a question in the test's process.
Then the teacher's setting points the test at another folder, at one set
up without a result log, and at one that does not exist. The package
installed again narrows the rights of class files gone astray there and in
the default folder, and says so, leaving links and a pupil's folder alone;
the guide's recipes that make files in a test folder leave none readable
to a watching pupil under any umask. Last, the package
is purged: without an answer it keeps the test folder with the results, and
says where it is; asked, it keeps them unless told to remove them; told
beforehand, it removes them.

usage: own_display.py install_in_clean_root.py [--upgrade-from <older.deb>] <package.deb> <cache folder>

Needs root (chroot and mounts), debootstrap, the mirror, and the display,
bus and PYTHONPATH (for kitx) that own_display.py gives it. The
cache folder keeps the base root (made again after a week) and the packages
apt downloads, so that a later run downloads nothing; the programs' output
goes to programs.log there, and the screenshots to screenshots/: those the
metainfo names are published with a release.
"""

import glob
import os
import re
import shlex
import shutil
import socket
import subprocess
import sys
import time
import xml.etree.ElementTree as ElementTree

import kit_windows as windows
import kitx

SUITE = "bookworm"
BASE_MAX_AGE = 7 * 24 * 3600
PUPIL = "pupil"
# More accounts, made after the installation: pupils who are not in the
# kit's group, and a teacher who is.
OTHER_PUPILS = ("pupil2", "pupil3")
TEACHER = "teacher"
GROUP = "frogkit"
# The system account the test's keeper runs as.
KEEPER = "frogkit"
DEFAULT_FOLDER = "/var/lib/frogkit/classroom"
SETTING_FILE = "/etc/frogkit/test.conf"
ICON_SIZES = (16, 24, 32, 48, 64, 128, 256)


def log(text):
    print(text, flush=True)


def sh(*args, **kwargs):
    subprocess.run(args, check=True, **kwargs)


def debian_mirror():
    """The first Debian mirror for the suite in this machine's apt sources."""
    for path in ["/etc/apt/sources.list"] + sorted(glob.glob("/etc/apt/sources.list.d/*")):
        if not os.path.isfile(path):
            continue
        text = open(path, encoding="utf-8", errors="replace").read()
        if path.endswith(".sources"):
            for stanza in re.split(r"\n\s*\n", text):
                fields = dict(re.findall(r"^(\w[\w-]*):\s*(.*)$", stanza, re.M))
                if "deb" in fields.get("Types", "").split() and SUITE in fields.get("Suites", "").split():
                    return fields["URIs"].split()[0]
        else:
            for line in text.splitlines():
                words = re.sub(r"\[[^]]*\]", " ", line.split("#")[0]).split()
                if len(words) >= 3 and words[0] == "deb" and words[2] == SUITE:
                    return words[1]
    raise SystemExit(f"no Debian {SUITE} mirror in the apt sources of this machine")


class Root:
    """A fresh Debian root under the cache folder, with the mounts a desktop
    program needs; the mounts live in this process's own mount namespace."""

    def __init__(self, cache):
        self.cache = cache
        self.path = os.path.join(cache, "root")
        self.archives = os.path.join(cache, "archives")
        self.program_output = os.path.join(cache, "programs.log")

    def base_is_current(self, base, mirror):
        stamp = base + ".mirror"
        return (os.path.exists(base) and os.path.exists(stamp) and open(stamp).read() == mirror
                and time.time() - os.path.getmtime(base) < BASE_MAX_AGE)

    def make_base(self, base, mirror):
        log(f"debootstrap {SUITE} (minbase)")
        fresh = os.path.join(self.cache, "base.new")
        shutil.rmtree(fresh, ignore_errors=True)
        sh("debootstrap", "--variant=minbase", SUITE, fresh, mirror, stdout=subprocess.DEVNULL)
        with open(os.path.join(fresh, "etc/apt/sources.list"), "w") as sources:
            sources.write(f"deb {mirror} {SUITE} main\n")
        sh("chroot", fresh, "useradd", "--create-home", "--shell", "/bin/sh", PUPIL)
        sh("tar", "-C", fresh, "-cf", base + ".new", ".")
        os.replace(base + ".new", base)
        with open(base + ".mirror", "w") as stamp:
            stamp.write(mirror)
        shutil.rmtree(fresh)

    def create(self):
        base = os.path.join(self.cache, "base.tar")
        mirror = debian_mirror()
        if not self.base_is_current(base, mirror):
            self.make_base(base, mirror)
        shutil.rmtree(self.path, ignore_errors=True)
        os.makedirs(self.path)
        open(self.program_output, "w").close()
        sh("tar", "-C", self.path, "-xf", base)
        shutil.copyfile("/etc/resolv.conf", self.at("etc/resolv.conf"))
        # Faster unpacking, and the downloads kept for the next run; what is
        # installed stays the same.
        with open(self.at("etc/dpkg/dpkg.cfg.d/unsafe-io"), "w") as config:
            config.write("force-unsafe-io\n")
        with open(self.at("etc/apt/apt.conf.d/keep-downloads"), "w") as config:
            config.write('Binary::apt::APT::Keep-Downloaded-Packages "true";\n')
        os.makedirs(os.path.join(self.archives, "partial"), exist_ok=True)
        sh("mount", "-t", "proc", "proc", self.at("proc"))
        sh("mount", "--bind", "/dev", self.at("dev"))
        sh("mount", "--bind", "/dev/pts", self.at("dev/pts"))
        sh("mount", "--bind", self.archives, self.at("var/cache/apt/archives"))
        os.makedirs(self.at("tmp/.X11-unix"), exist_ok=True)
        sh("mount", "--bind", "/tmp/.X11-unix", self.at("tmp/.X11-unix"))

    def at(self, path):
        return os.path.join(self.path, path.lstrip("/"))

    def command(self, argv, user=None, cwd="/"):
        """argv run in the root, as root or as the named account."""
        home = f"/home/{user}" if user else "/root"
        env = [f"HOME={home}", f"USER={user or 'root'}", "PATH=/usr/sbin:/usr/bin:/sbin:/bin",
               "LANG=C.UTF-8", f"DISPLAY={os.environ['DISPLAY']}", "DEBIAN_FRONTEND=noninteractive"]
        userspec = ["--userspec", f"{user}:{user}"] if user else []
        return ["chroot", *userspec, self.path, "/usr/bin/env", "-i", *env, "sh", "-c",
                f"cd {shlex.quote(cwd)} && exec \"$@\"", "sh", *argv]

    def run(self, *argv, user=None, cwd="/"):
        done = subprocess.run(self.command(argv, user, cwd), capture_output=True, text=True)
        if done.returncode != 0:
            log(done.stdout + done.stderr)
            raise subprocess.CalledProcessError(done.returncode, argv)
        return done.stdout

    def install(self, package):
        """Installs the package as an administrator would, without what its
        dependencies only recommend, keeping a changed setting file."""
        shutil.copy(package, self.at("tmp"))
        deb = "./" + os.path.basename(package)
        command = ["apt-get", "install", "-y", "-q", "--no-install-recommends",
                   "-o", "Dpkg::Options::=--force-confold", deb]
        try:
            self.run(*command, cwd="/tmp")
        except subprocess.CalledProcessError:
            # The base root's package lists may be older than the mirror.
            self.run("apt-get", "update", "-q")
            self.run(*command, cwd="/tmp")
        os.remove(self.at("tmp/" + os.path.basename(package)))

    def installed_packages(self):
        states = self.run("dpkg-query", "-W", "-f", "${db:Status-Status}\n").split()
        return states.count("installed")

    def status_of(self, package):
        """dpkg's state of the package: installed, config-files, not-installed..."""
        done = subprocess.run(self.command(["dpkg-query", "-W", "-f", "${db:Status-Status}", package]),
                              capture_output=True, text=True)
        return done.stdout.strip() or "not-installed"

    def cleanup(self):
        for mount in ("tmp/.X11-unix", "var/cache/apt/archives", "dev/pts", "dev", "proc"):
            subprocess.run(["umount", "--lazy", self.at(mount)], stderr=subprocess.DEVNULL)
        shutil.rmtree(self.path, ignore_errors=True)


def package_version(package_file):
    return subprocess.run(["dpkg-deb", "-f", package_file, "Version"], check=True, capture_output=True,
                          text=True).stdout.strip()


def desktop_entry(root, name):
    """The keys of the [Desktop Entry] group of an installed desktop entry."""
    keys, group = {}, None
    for line in open(root.at(f"/usr/share/applications/{name}.desktop"), encoding="utf-8"):
        line = line.strip()
        if line.startswith("["):
            group = line
        elif group == "[Desktop Entry]" and "=" in line and not line.startswith("#"):
            key, value = line.split("=", 1)
            keys[key] = value
    return keys


class InstalledProgram(kitx.Program):
    """A program of the installed kit, started by the pupil from its desktop
    entry. Another account in another root, it cannot reach the test's
    accessibility bus, so its windows are read through the window system;
    what it writes goes to the root's programs.log."""

    def __init__(self, root, entry_name, user=PUPIL, prefix=()):
        entry = desktop_entry(root, entry_name)
        argv = [*prefix, *[word for word in shlex.split(entry["Exec"]) if not word.startswith("%")]]

        def launch_as(argv, cwd, _messages):
            with open(root.program_output, "a") as log:
                return subprocess.Popen(root.command(argv, user=user, cwd=cwd), stdout=log, stderr=log)

        super().__init__(argv, launcher=launch_as)

    def window(self, caption, active=False, timeout=kitx.TIMEOUT):
        """The window with this caption once it is mapped, and with active
        once it has the keyboard."""

        def shown():
            if self.process.poll() is not None:
                raise AssertionError(f"{self.name} ended before showing «{caption}»")
            found = self.visible_windows(caption)
            if not found:
                return None
            window = kitx.Window(found[-1])
            focus = kitx.run("xdotool", "getwindowfocus", check=False).strip()
            return (not active or focus == window.id) and window

        return kitx.wait_until(shown, f"window «{caption}»", timeout)

    def answer(self, caption, keys):
        """Types keys (or none) into the dialog with this caption, presses
        Return and waits until that dialog is gone; the next one may have
        the same caption."""
        box = self.window(caption, active=True)
        if keys:
            kitx.type_text(keys)
        kitx.key("Return")
        kitx.wait_until(lambda: box.id not in self.visible_windows(caption), f"«{caption}» closing")


def icon_sizes(window):
    """The sizes of the icons the window gives the window system."""
    out = kitx.run("xprop", "-len", "4000000", "-id", window.id, "_NET_WM_ICON")
    return sorted({int(w) for w, h in re.findall(r"Icon \((\d+) x (\d+)\)", out) if w == h})


def check_window(program, caption, width, shots):
    window = program.window(caption)
    kitx.expect(window.geometry()[2], width, f"width of «{caption}»")
    # The icon is given to the window just after its first paint.
    kitx.wait_until(lambda: icon_sizes(window), f"the icon of «{caption}»")
    kitx.expect(icon_sizes(window), list(ICON_SIZES), f"icon sizes of «{caption}»")
    window.screenshot_when(os.path.join(shots, program.name + ".png"),
                           lambda shot: kitx.colour_count(shot, (0, 0, width, 300)) > 100,
                           f"the picture in «{caption}»")


def check_installation(root):
    files = root.run("dpkg", "-L", "frogkit").split()
    on_path = [f for f in files if os.path.dirname(f) in ("/bin", "/sbin", "/usr/bin", "/usr/sbin")]
    kitx.expect(on_path, [], "files the package puts on PATH")
    kitx.expect(root.run("dpkg", "-S", "/usr/bin/test").split(":")[0], "coreutils", "owner of /usr/bin/test")
    for name in ("ru.frogkit.Frog", "ru.frogkit.OrganMatch", "ru.frogkit.Test", "ru.frogkit.Teacher"):
        entry = desktop_entry(root, name)
        assert os.access(root.at(shlex.split(entry["Exec"])[0]), os.X_OK), f"{name}: Exec {entry['Exec']}"
        for size in ICON_SIZES:
            assert os.path.exists(root.at(f"/usr/share/icons/hicolor/{size}x{size}/apps/{entry['Icon']}.png"))
    kitx.expect(open(root.at(DEFAULT_FOLDER + "/t1.txt"), "rb").read(),
                open(root.at("/usr/share/frogkit/t1.txt"), "rb").read(), "t1.txt of the default folder")
    for path, rights in ((DEFAULT_FOLDER, f"root:{GROUP} 2775"), (DEFAULT_FOLDER + "/t1.txt", f"root:{GROUP} 640"),
                         # the earlier version's log, narrowed, its records kept
                         (DEFAULT_FOLDER + "/t2.txt", f"root:{GROUP} 660"),
                         (DEFAULT_FOLDER + "/t2-details.csv", f"root:{GROUP} 660"),
                         ("/usr/lib/frogkit/test", "root:root 755"),
                         ("/usr/lib/frogkit/test-keeper", f"{KEEPER}:{GROUP} 6755"),
                         ("/usr/lib/frogkit/start-test", "root:root 755")):
        kitx.expect(rights_of(root, path), rights, f"owner, group and mode of {path}")


def rights_of(root, path):
    return root.run("stat", "-c", "%U:%G %a", path).strip()


# The result log an earlier version of the kit left: root's, open to all.
EARLIER_LOG = "Sidorov6v\r\nПроцент верных ответов\r\n 52 \r\n".encode("cp1251")


def leave_an_earlier_log(root):
    os.makedirs(root.at(DEFAULT_FOLDER))
    with open(root.at(DEFAULT_FOLDER + "/t2.txt"), "wb") as earlier:
        earlier.write(EARLIER_LOG)
    os.chmod(root.at(DEFAULT_FOLDER + "/t2.txt"), 0o666)


def add_accounts(root):
    for name in OTHER_PUPILS:
        root.run("useradd", "--create-home", "--shell", "/bin/sh", name)
    root.run("useradd", "--create-home", "--shell", "/bin/sh", "--groups", GROUP, TEACHER)


def answer_the_test(program, rights, shots, sign_in=("Ivanov", "7b"), on_sign_in=None, on_question=None):
    """Signs in (ASCII: typed reliably without reading the field back),
    answers every question right and leaves; on_sign_in, when given, is
    called once the first sign-in box shows, and on_question with each
    question's number once it shows, before it is answered."""
    if on_sign_in:
        program.window(windows.SIGN_IN)
        on_sign_in()
    for typed in sign_in:
        program.answer(windows.SIGN_IN, typed)
    welcome = program.window(windows.WELCOME)
    welcome.screenshot_when(os.path.join(shots, "welcome.png"),
                            lambda shown: welcome.pixel(shown, *windows.START_BUTTON_FACE[0])
                            == windows.START_BUTTON_FACE[1],
                            "«Начать тест» on the welcome window")
    welcome.click(*windows.START_BUTTON)
    test = program.window(windows.TEST)
    menu = test.geometry()[3] - windows.TEST_SIZE[1]

    def at(point):
        return point[0], menu + point[1]

    test.screenshot_when(os.path.join(shots, "question.png"),
                         lambda shown: test.pixel(shown, *at(windows.FRAME_MARGIN)) == windows.GREEN,
                         "the first question")
    for question, right in enumerate(rights, start=1):
        if on_question:
            on_question(question)
        test.click(*at(windows.option_centre(right)))
        test.click(*at(windows.NEXT_BUTTON if question < len(rights) else windows.RESULT_BUTTON))
        program.answer(windows.VERDICT, None)
    program.answer(windows.COUNT, None)
    test.click(20, menu // 2)  # "Выход"
    kitx.expect(program.wait_exit(), 0, "exit code of the test")


# A result a pupil left with the older package, and a line the teacher added
# to the setting file then: the upgrade must keep both.
EARLIER_RESULT = "Петрова Анна7а\r\nПроцент верных ответов\r\n 85 \r\n".encode("cp1251")
TEACHERS_LINE = "# кабинет биологии\n"


def install_over_older(root, older, package):
    """The older commit's package, used for a while, then this one over it."""
    root.install(older)
    kitx.expect(root.status_of("frogkit"), "installed", "the older package")
    with open(root.at(DEFAULT_FOLDER + "/t2.txt"), "ab") as results:
        results.write(EARLIER_RESULT)
    results = open(root.at(DEFAULT_FOLDER + "/t2.txt"), "rb").read()
    with open(root.at(SETTING_FILE), "a", encoding="utf-8") as setting:
        setting.write(TEACHERS_LINE)
    root.install(package)
    kitx.expect(root.run("dpkg-query", "-W", "-f", "${Version}", "frogkit"), package_version(package),
                f"the version installed over {package_version(older)}")
    kitx.expect(open(root.at(DEFAULT_FOLDER + "/t2.txt"), "rb").read(), results, "t2.txt after the upgrade")
    assert TEACHERS_LINE in open(root.at(SETTING_FILE), encoding="utf-8").read(), "the setting after the upgrade"


def check_screenshots(root, shots, started):
    """Every screenshot the metainfo names is one this run made."""
    metainfo = ElementTree.parse(root.at("/usr/share/metainfo/ru.frogkit.FrogKit.metainfo.xml"))
    images = [os.path.basename(image.text) for image in metainfo.iterfind("screenshots/screenshot/image")]
    assert images, "the metainfo names no screenshot"
    for image in images:
        shot = os.path.join(shots, image)
        assert os.path.exists(shot) and os.path.getmtime(shot) >= started, f"screenshot {image} not made"


def check_programs(root, shots):
    for entry, caption, width in (("ru.frogkit.Frog", windows.FROG, windows.FROG_SIZE[0]),
                                  ("ru.frogkit.OrganMatch", windows.ORGANMATCH, windows.ORGANMATCH_SIZE[0])):
        program = InstalledProgram(root, entry)
        try:
            check_window(program, caption, width, shots)
        finally:
            program.close()

    earlier = open(root.at(DEFAULT_FOLDER + "/t2.txt"), "rb").read()
    program = InstalledProgram(root, "ru.frogkit.Test")
    try:
        answer_the_test(program, windows.right_options(root.at(DEFAULT_FOLDER + "/t1.txt")), shots,
                        on_sign_in=lambda: check_the_keeper(root, program))
    finally:
        program.close()
    kitx.expect(open(root.at(DEFAULT_FOLDER + "/t2.txt"), "rb").read(), earlier + record("Ivanov7b"),
                "t2.txt of the default folder after the pupil's test")


def record(signed_in):
    return f"{signed_in}\r\nПроцент верных ответов\r\n 100 \r\n".encode("cp1251")


def files_held(pid):
    """The paths of the files the process holds open."""
    held = []
    for fd in os.listdir(f"/proc/{pid}/fd"):
        try:
            held.append(os.readlink(f"/proc/{pid}/fd/{fd}"))
        except OSError:
            pass
    return held


def status_of_process(pid):
    return dict(line.split(":", 1) for line in open(f"/proc/{pid}/status").read().splitlines())


def check_the_keeper(root, program):
    """The running test, at its sign-in, has no privilege and holds neither
    of the class's files: its keeper, a child of its own, holds them, and the
    pupil can neither trace it nor read its memory."""
    pid = program.process.pid
    kitx.expect(os.readlink(f"/proc/{pid}/exe"), root.at("/usr/lib/frogkit/test"), "the program on the screen")
    status = status_of_process(pid)
    pupil_gid = int(root.run("id", "-g", PUPIL))
    kitx.expect(status["Gid"].split(), [str(pupil_gid)] * 4, "real, effective, saved and file-system group of test")
    kit_gid = root.run("getent", "group", GROUP).split(":")[2]
    assert kit_gid not in status["Groups"].split(), f"test has the group {GROUP}: {status['Groups']}"
    class_files = [root.at(DEFAULT_FOLDER + "/t1.txt"), root.at(DEFAULT_FOLDER + "/t2.txt")]
    kitx.expect([f for f in files_held(pid) if f in class_files], [], "the class's files open in test")

    keepers = [k for k in processes_in(root, "/usr/lib/frogkit/test-keeper")
               if status_of_process(k)["PPid"].strip() == str(pid)]
    kitx.expect(len(keepers), 1, "keepers of the test")
    keeper = keepers[0]
    assert root.at(DEFAULT_FOLDER + "/t2.txt") in files_held(keeper), "the keeper does not hold t2.txt"
    check_keeper_ids(root, keeper)
    # The pupil can neither stop nor kill it, nor read its memory.
    for signal in ("-STOP", "-KILL"):
        sent = subprocess.run(root.command(["kill", signal, str(keeper)], user=PUPIL), capture_output=True)
        assert sent.returncode != 0, f"the pupil's kill {signal} reached the keeper"
    assert os.stat(f"/proc/{keeper}/mem").st_uid == 0, "the keeper can be traced by the pupil"


def check_keeper_ids(root, pid):
    """The keeper's real, effective and saved ids: its own account's."""
    status = status_of_process(pid)
    uid = root.run("id", "-u", KEEPER).strip()
    gid = root.run("getent", "group", GROUP).split(":")[2]
    kitx.expect(status["Uid"].split(), [uid] * 4, "real, effective, saved and file-system user of the keeper")
    kitx.expect(status["Gid"].split(), [gid] * 4, "real, effective, saved and file-system group of the keeper")


def try_as(root, user, script):
    """Whether `script` (sh) succeeds in the default folder as `user`."""
    done = subprocess.run(root.command(["sh", "-c", script], user=user, cwd=DEFAULT_FOLDER),
                          capture_output=True, text=True)
    return done.returncode == 0


# What a pupil might try on the class's files; none of it may succeed.
PUPIL_TRIES = {
    "read the questions": "cat t1.txt",
    "read the results": "cat t2.txt",
    "read the detail journal": "cat t2-details.csv",
    "append to the detail journal": "printf 'Forged\\r\\n' >> t2-details.csv",
    "empty the results": "truncate -s 0 t2.txt",
    "change a result in place": "printf 100 | dd of=t2.txt bs=1 seek=20 conv=notrunc",
    "append a forged record": "printf 'Forged\\r\\n' >> t2.txt",
    "lock the results": "flock --nonblock t2.txt true",
    "take a shared lock": "flock --shared --nonblock t2.txt true",
    "remove the results": "rm -f t2.txt && ! test -e t2.txt",
    "replace the results": "cp /dev/null t2.new && mv -f t2.new t2.txt",
    "replace the questions": "cp /dev/null t1.new && mv -f t1.new t1.txt",
    "make the results his": "chmod 0666 t2.txt",
}


def check_class_files(root):
    """The class's files as the pupils and a teacher meet them."""
    before = open(root.at(DEFAULT_FOLDER + "/t2.txt"), "rb").read()
    succeeded = [what for what in PUPIL_TRIES for pupil in (PUPIL, *OTHER_PUPILS)
                 if try_as(root, pupil, PUPIL_TRIES[what])]
    log(f"pupil edits that succeed: {len(succeeded)} of {len(PUPIL_TRIES) * (1 + len(OTHER_PUPILS))}")
    kitx.expect(succeeded, [], "what the pupils could do to the class's files")
    kitx.expect(open(root.at(DEFAULT_FOLDER + "/t2.txt"), "rb").read(), before, "t2.txt after the pupils' tries")

    # The teacher, in the group, reads the results and saves new questions
    # as an editor does: written beside, then renamed over the old.
    assert try_as(root, TEACHER, "cat t2.txt >/dev/null"), "the teacher cannot read t2.txt"
    assert try_as(root, TEACHER, "cp t1.txt t1.new && chmod 0640 t1.new && mv t1.new t1.txt"), \
        "the teacher cannot replace t1.txt"
    kitx.expect(rights_of(root, DEFAULT_FOLDER + "/t1.txt"), f"{TEACHER}:{GROUP} 640", "t1.txt saved by the teacher")
    kitx.expect(try_as(root, PUPIL, "cat t1.txt"), False, "a pupil reading the teacher's t1.txt")


def check_second_pupil(root, shots):
    """Another pupil's test appends after the first one's record, with the
    questions the teacher saved."""
    earlier = open(root.at(DEFAULT_FOLDER + "/t2.txt"), "rb").read()
    program = InstalledProgram(root, "ru.frogkit.Test", user=OTHER_PUPILS[0])
    try:
        answer_the_test(program, windows.right_options(root.at(DEFAULT_FOLDER + "/t1.txt")), shots,
                        sign_in=("Petrov", "8a"))
    finally:
        program.close()
    kitx.expect(open(root.at(DEFAULT_FOLDER + "/t2.txt"), "rb").read(), earlier + record("Petrov8a"),
                "t2.txt after two pupils' tests")
    kitx.expect(rights_of(root, DEFAULT_FOLDER + "/t2.txt"), f"root:{GROUP} 660", "t2.txt after the tests")
    # Beside each record, the detail journal's line: the two pupils, in the
    # same order, with the accounts they took the test from.
    journal = open(root.at(DEFAULT_FOLDER + "/t2-details.csv"), "rb").read().decode("utf-8-sig").split("\r\n")
    kitx.expect(len(journal), 4, "the detail journal's header, two lines and the end")
    kitx.expect([line.split(";")[2:4] for line in journal[1:3]], [[PUPIL, "Ivanov7b"], [OTHER_PUPILS[0], "Petrov8a"]],
                "the accounts and the pupils in the detail journal")
    kitx.expect(rights_of(root, DEFAULT_FOLDER + "/t2-details.csv"), f"root:{GROUP} 660", "the journal after the tests")


# The keeper's messages (biotest/include/biotest/keeper_protocol.h), spoken
# from here as a window would, to a keeper started in the root by a pupil.
def keeper_message(kind, body=b""):
    return bytes([kind]) + len(body).to_bytes(4, "little") + body


def keeper_text(text):
    data = text.encode("utf-8")
    return len(data).to_bytes(2, "little") + data


class Keeper:
    """/usr/lib/frogkit/test-keeper started by `user` in `cwd` (with the
    words of `prefix` before it, as prlimit), its standard input and output
    one end of a socket pair of ours."""

    def __init__(self, root, user, cwd, prefix=()):
        self.socket, theirs = socket.socketpair()
        self.socket.settimeout(60)
        self.process = subprocess.Popen(root.command([*prefix, "/usr/lib/frogkit/test-keeper"], user=user, cwd=cwd),
                                        stdin=theirs, stdout=theirs, stderr=subprocess.DEVNULL)
        theirs.close()

    def ask(self, message):
        self.socket.sendall(message)
        header = self.read(5)
        if header is None:
            return None
        return header[0], self.read(int.from_bytes(header[1:], "little"))

    def read(self, count):
        data = b""
        while len(data) < count:
            chunk = self.socket.recv(count - len(data))
            if not chunk:
                return None
            data += chunk
        return data

    def hello(self):
        """The state of the files (0: ready) and the refusal's text."""
        kind, body = self.ask(keeper_message(0x01, (1).to_bytes(2, "little")))
        kitx.expect(kind, 0x81, "the keeper's reply to the greeting")
        length = int.from_bytes(body[3:5], "little")
        return body[2], body[5:5 + length].decode("utf-8")

    def answer_all(self, rights, name):
        """Signs in and answers every question right, up to the result."""
        self.ask(keeper_message(0x02, keeper_text(name) + keeper_text("")))
        for number, right in enumerate(rights, start=1):
            kind, body = self.ask(keeper_message(0x03, bytes([number, right])))
            kitx.expect((kind, body), (0x83, bytes([number, 1])), f"the keeper's verdict on question {number}")
            if number < len(rights):
                self.ask(keeper_message(0x04))

    def finish(self):
        """Whether the record was written."""
        kind, body = self.ask(keeper_message(0x05))
        kitx.expect(kind, 0x84, "the keeper's result")
        grade = int.from_bytes(body[2:4], "little")
        return body[4 + grade] == 1

    def close(self):
        self.socket.close()
        return self.process.wait(timeout=60)


def class_file(name):
    return DEFAULT_FOLDER + "/" + name


def check_keeper_attacks(root):
    """What a pupil might try on the keeper itself, with his own commands."""
    rights = windows.right_options(root.at(class_file("t1.txt")))
    record = "P\r\nПроцент верных ответов\r\n 100 \r\n".encode("cp1251")

    # A file-size limit anywhere from the log's size to the log's size plus
    # one record: the record is written whole or not at all (SIGXFSZ is
    # ignored, the write fails and is cut back), and the journal stays whole.
    for extra in range(len(record) + 1):
        log_before = open(root.at(class_file("t2.txt")), "rb").read()
        journal_before = open(root.at(class_file("t2-details.csv")), "rb").read()
        keeper = Keeper(root, PUPIL, DEFAULT_FOLDER, ("prlimit", f"--fsize={len(log_before) + extra}"))
        kitx.expect(keeper.hello()[0], 0, "the keeper's files under a file-size limit")
        keeper.answer_all(rights, "P")
        written = keeper.finish()
        keeper.close()
        log_after = open(root.at(class_file("t2.txt")), "rb").read()
        kitx.expect(log_after, log_before + record if extra == len(record) else log_before,
                    f"t2.txt under a limit of its size + {extra}")
        kitx.expect(written, extra == len(record), f"the record reported written under a limit of + {extra}")
        journal_after = open(root.at(class_file("t2-details.csv")), "rb").read()
        assert journal_after.startswith(journal_before) and journal_after.endswith(b"\r\n"), \
            f"the detail journal under a limit of + {extra}"
        kitx.expect(journal_after.count(b"\r\n") - journal_before.count(b"\r\n") in (0, 1), True,
                    f"lines added to the detail journal under a limit of + {extra}")

    # A pupil's test stopped (its keeper left waiting at the last question)
    # or killed holds nothing: another pupil's record goes in whole after it,
    # and the killed one's keeper writes nothing.
    before = open(root.at(class_file("t2.txt")), "rb").read()
    stopped = Keeper(root, PUPIL, DEFAULT_FOLDER)
    kitx.expect(stopped.hello()[0], 0, "the files of the stopped pupil's keeper")
    stopped.answer_all(rights, "Stopped")
    other = Keeper(root, OTHER_PUPILS[1], DEFAULT_FOLDER)
    kitx.expect(other.hello()[0], 0, "the files of the other pupil's keeper")
    other.answer_all(rights, "P")
    kitx.expect(other.finish(), True, "the other pupil's record written")
    other.close()
    kitx.expect(stopped.close(), 3, "the exit code of a keeper whose window was killed")
    kitx.expect(open(root.at(class_file("t2.txt")), "rb").read(), before + record,
                "t2.txt after a stopped and killed test and another pupil's")

    # In a folder of his own, made read-only, with links to the class's
    # files: the keeper gives its account up before it opens anything, so it
    # can read neither, and quotes nothing of them.
    own = f"/home/{PUPIL}/own"
    for script in (f"mkdir {own}", f"ln -s {class_file('t1.txt')} {own}/t1.txt",
                   f"ln -s {class_file('t2.txt')} {own}/t2.txt", f"chmod 555 {own}"):
        root.run("sh", "-c", script, user=PUPIL)
    keeper = Keeper(root, PUPIL, own)
    state, refusal = keeper.hello()
    keeper.close()
    kitx.expect(state != 0, True, "the keeper's files in the pupil's own folder")
    for line in open(root.at(class_file("t2.txt")), "rb").read().decode("cp1251").splitlines():
        assert not line.strip() or line not in refusal, f"the refusal quotes the class's t2.txt: {refusal}"
    assert "Ivanov" not in refusal and "Процент" not in refusal, f"the refusal quotes a record: {refusal}"

    # In a folder out of the pupil's reach, a link under t1.txt is refused,
    # not followed with the keeper's account.
    linked = "/srv/links"
    os.makedirs(root.at(linked))
    root.run("chgrp", GROUP, linked)
    root.run("chmod", "2775", linked)
    root.run("ln", "-s", class_file("t1.txt"), linked + "/t1.txt")
    root.run("install", "-m", "0660", "-g", GROUP, "/dev/null", linked + "/t2.txt")
    keeper = Keeper(root, PUPIL, linked)
    state, refusal = keeper.hello()
    keeper.close()
    kitx.expect(state, 1, "the keeper's question file behind a link")
    assert "ссылка" in refusal, f"the refusal of a linked t1.txt: {refusal}"
    log(f"keeper attacks refused: {len(record) + 1} file-size limits, a stopped and a killed test, "
        "a folder of the pupil's own, a link")


# A Qt style plugin a pupil builds and puts in his home, as an attacker would:
# loaded, and then each time a window or control is shown, it writes down the
# files its process holds.
PROBE_STYLE = r"""
#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QProxyStyle>
#include <QStylePlugin>

// Writes down the files the process holds, one line each.
static void writeDownDescriptors()
{
    QFile out(QDir::homePath() + QStringLiteral("/descriptors.txt"));
    if (!out.open(QIODevice::Append))
        return;
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString &fd : fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
        out.write((QFile::symLinkTarget(fds.filePath(fd)) + QStringLiteral("\n")).toUtf8());
}

// Looks again each time a window or a control is shown.
class Probe : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            writeDownDescriptors();
        return false;
    }
};

class ProbePlugin : public QStylePlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QStyleFactoryInterface" FILE "probe.json")
public:
    QStyle *create(const QString &) override
    {
        writeDownDescriptors();
        qApp->installEventFilter(new Probe(qApp));
        return new QProxyStyle(QStringLiteral("Fusion"));
    }
};

#include "probe.moc"
"""


def check_style_plugin(root):
    """A style plugin in the pupil's home runs inside the test (it has no
    privilege to refuse it), and finds no descriptor of the class's files."""
    with kitx.temporary_folder("probe-style-") as folder:
        with open(os.path.join(folder, "probe.cpp"), "w") as source:
            source.write(PROBE_STYLE)
        with open(os.path.join(folder, "probe.json"), "w") as metadata:
            metadata.write('{"Keys": ["probe"]}')
        sh("/usr/lib/qt6/libexec/moc", "-o", os.path.join(folder, "probe.moc"), os.path.join(folder, "probe.cpp"))
        flags = subprocess.run(["pkg-config", "--cflags", "--libs", "Qt6Widgets"], capture_output=True, text=True,
                               check=True).stdout.split()
        plugins = root.at(f"/home/{PUPIL}/plugins/styles")
        os.makedirs(plugins)
        sh("g++", "-std=c++17", "-shared", "-fPIC", "-I", folder, os.path.join(folder, "probe.cpp"), *flags,
           "-o", os.path.join(plugins, "libprobe.so"))
    root.run("chown", "-R", f"{PUPIL}:{PUPIL}", f"/home/{PUPIL}/plugins")
    program = InstalledProgram(root, "ru.frogkit.Test", prefix=(
        "env", f"QT_PLUGIN_PATH=/home/{PUPIL}/plugins", "QT_STYLE_OVERRIDE=probe"))
    try:
        program.window(windows.SIGN_IN)
    finally:
        program.close()
    seen = open(root.at(f"/home/{PUPIL}/descriptors.txt"), encoding="utf-8").read().splitlines()
    assert seen, "the style plugin did not run in the test"
    class_files = [class_file(name) for name in ("t1.txt", "t2.txt", "t2-details.csv")]
    kitx.expect(sorted({f for f in seen if f in class_files}), [], "the class's files the style plugin found")
    log(f"the style plugin looked at the test's descriptors {len(seen)} times: no class file among them")


# Reads the top-level names of the program with the given process id from
# the accessibility bus named in AT_SPI_BUS_ADDRESS, as a screen reader does.
TREE_READER = """
import sys, time
import pyatspi
pid, deadline = int(sys.argv[1]), time.time() + 30
seen = []
while time.time() < deadline:
    desktop = pyatspi.Registry.getDesktop(0)
    seen = [desktop.getChildAtIndex(i) for i in range(desktop.childCount)]
    for app in seen:
        if app is not None and app.get_process_id() == pid and app.childCount:
            print("\\n".join(app.getChildAtIndex(j).name for j in range(app.childCount)))
            sys.exit(0)
    time.sleep(0.5)
sys.exit("applications in the tree: " + ", ".join(f"{app.name} ({app.get_process_id()})" for app in seen if app))
"""


def processes_in(root, exe=None):
    """Ids of the processes running in the root (with exe, that program alone)."""
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            if os.readlink(f"/proc/{entry}/root") != root.path:
                continue
            if exe is None or os.readlink(f"/proc/{entry}/exe") == root.at(exe):
                found.append(int(entry))
        except OSError:
            pass
    return found


def accessibility_bus(root):
    """The address of the accessibility bus running in the root, from the
    command line its launcher gave it, with the socket's path as seen from
    outside the root; None while there is none."""
    for pid in processes_in(root):
        try:
            words = open(f"/proc/{pid}/cmdline", "rb").read().decode().split("\0")
        except OSError:
            continue
        if any(word.endswith("at-spi2/accessibility.conf") for word in words):
            for word in words:
                if word.startswith("--address="):
                    return re.sub(r"path=([^,;]+)", lambda m: "path=" + root.at(m.group(1)),
                                  word[len("--address="):])
    return None


def check_accessibility(root):
    """The test, started from its launcher in a pupil's own desktop session
    (a session bus, and the accessibility bus it starts), shows its windows
    to a screen reader, with no group of the kit's."""
    root.run("apt-get", "install", "-y", "-q", "--no-install-recommends", "dbus-daemon", "at-spi2-core")
    # As a screen reader does when it starts: it turns accessibility on,
    # which starts the accessibility bus.
    session_script = ("dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus "
                      "org.freedesktop.DBus.Properties.Set string:org.a11y.Status "
                      "string:ScreenReaderEnabled variant:boolean:true >/dev/null "
                      "&& exec /usr/lib/frogkit/start-test")
    with open(root.program_output, "a") as output:
        session = subprocess.Popen(root.command(["dbus-run-session", "--", "sh", "-c", session_script],
                                                user=PUPIL), stdout=output, stderr=output)
    try:
        pid = kitx.wait_until(lambda: next(iter(processes_in(root, "/usr/lib/frogkit/test")), None),
                              "the test in the pupil's session")
        bus = kitx.wait_until(lambda: accessibility_bus(root), "the pupil's accessibility bus")
        # Debian's own Python, which has python3-pyatspi.
        python = "/usr/bin/python3" if os.path.exists("/usr/bin/python3") else sys.executable
        read = subprocess.run([python, "-c", TREE_READER, str(pid)], capture_output=True, text=True,
                              env=dict(os.environ, AT_SPI_BUS_ADDRESS=bus), timeout=60)
        assert read.returncode == 0, f"the test is not in the accessibility tree of {bus}: {read.stderr}"
        assert windows.WELCOME in read.stdout.splitlines(), f"the tree's windows of the test: {read.stdout}"
        gids = open(f"/proc/{pid}/status").read().split("Gid:")[1].split()[:4]
        kitx.expect(len(set(gids)), 1, "the groups of the test in the tree (none of the kit's)")
    finally:
        for pid in processes_in(root):
            try:
                os.kill(pid, 9)
            except ProcessLookupError:
                pass
        session.wait()


def check_teacher(root, shots):
    """The teacher's program, started by the teacher from its menu entry,
    opens the class's folder (its t2.txt readable to the kit's group)."""
    program = InstalledProgram(root, "ru.frogkit.Teacher", user=TEACHER)
    try:
        check_window(program, windows.TEACHER, windows.TEACHER_SIZE[0], shots)
    finally:
        program.close()


def check_setting(root, shots):
    # A folder the administrator made with the guide's rights but no t2.txt:
    # the pupils may not create it, so the test says so before the sign-in.
    shared = "/srv/класс 7б"
    os.makedirs(root.at(shared))
    root.run("chgrp", GROUP, shared)
    root.run("chmod", "2775", shared)
    root.run("install", "-m", "0640", "-g", GROUP, DEFAULT_FOLDER + "/t1.txt", shared + "/t1.txt")
    with open(root.at(SETTING_FILE), "a", encoding="utf-8") as setting:
        setting.write(f"folder={shared}\n")
    program = InstalledProgram(root, "ru.frogkit.Test")
    try:
        # The test window stays hidden: what shows under its title is the message.
        refusal = program.window(windows.TEST, active=True)
        refusal.screenshot(os.path.join(shots, "no-result-log.png"))
        assert not program.visible_windows(windows.SIGN_IN), "the pupil signs in to a test whose result is lost"
        program.answer(windows.TEST, None)
        program.wait_exit()
    finally:
        program.close()
    assert not os.path.exists(root.at(shared + "/t2.txt")), "a pupil's test made t2.txt with the kit's group"

    # With the guide's empty t2.txt the test starts there.
    root.run("install", "-m", "0660", "-g", GROUP, "/dev/null", shared + "/t2.txt")
    program = InstalledProgram(root, "ru.frogkit.Test")
    try:
        program.window(windows.SIGN_IN)
        kitx.expect(os.readlink(f"/proc/{program.process.pid}/cwd"), root.at(shared),
                    "the test's folder after the setting")
    finally:
        program.close()

    with open(root.at(SETTING_FILE), "a", encoding="utf-8") as setting:
        setting.write("folder=/mnt/klass\n")
    program = InstalledProgram(root, "ru.frogkit.Test")
    try:
        refusal = program.window(windows.TEST, active=True)
        assert refusal.geometry()[2] < windows.TEST_SIZE[0], "the test window opened without its folder"
        refusal.screenshot(os.path.join(shots, "refusal.png"))
        program.answer(windows.TEST, None)
        kitx.expect(program.wait_exit(), 1, "exit code of the launcher without its folder")
    finally:
        program.close()
    check_setting_files(root, shots, shared)
    return shared


def check_setting_files(root, shots, shared):
    """Setting files a teacher's editor or a mistake can leave: one saved in
    Windows-1251 names its folder right, and one that is no text file (here
    a FIFO, which once held the launcher before any window) is refused at
    once with a message."""
    with open(root.at(SETTING_FILE), "wb") as setting:
        setting.write(f"folder={shared}\r\n".encode("cp1251"))
    program = InstalledProgram(root, "ru.frogkit.Test")
    try:
        program.window(windows.SIGN_IN)
        kitx.expect(os.readlink(f"/proc/{program.process.pid}/cwd"), root.at(shared),
                    "the test's folder after a setting saved in Windows-1251")
    finally:
        program.close()

    os.remove(root.at(SETTING_FILE))
    os.mkfifo(root.at(SETTING_FILE))
    program = InstalledProgram(root, "ru.frogkit.Test")
    try:
        refusal = program.window(windows.TEST, active=True, timeout=10)
        refusal.screenshot(os.path.join(shots, "setting-fifo.png"))
        program.answer(windows.TEST, None)
        kitx.expect(program.wait_exit(), 1, "exit code of the launcher with a FIFO for its setting")
    finally:
        program.close()
    check_teacher_told_of_setting(root, shots)


def check_teacher_told_of_setting(root, shots):
    """The teacher's program, started while the test refuses the setting
    file, says so in a box over its window, and goes on after it."""
    program = InstalledProgram(root, "ru.frogkit.Teacher", user=TEACHER)
    try:
        box = kitx.wait_until(
            lambda: (lambda found: found.geometry()[2] < windows.TEACHER_SIZE[0] and found)(
                program.window(windows.TEACHER, active=True)), "the box over the teacher's window")
        box.screenshot(os.path.join(shots, "teacher-setting-refused.png"))
        kitx.key("Return")
        kitx.wait_until(lambda: box.id not in program.visible_windows(windows.TEACHER), "the box closing")
        kitx.expect(program.window(windows.TEACHER).geometry()[2], windows.TEACHER_SIZE[0],
                    "the width of the teacher's window after the box")
        assert program.process.poll() is None, "the teacher's program ended after the box"
    finally:
        program.close()


def run_capturing(root, argv, user=None, cwd="/"):
    """argv run in the root; its exit code and all it said."""
    done = subprocess.run(root.command(argv, user, cwd), capture_output=True, text=True)
    return done.returncode, done.stdout + done.stderr


def set_rights(root, path, rights):
    """Gives path "owner:group mode"."""
    owner, mode = rights.split()
    root.run("chown", owner, path)
    root.run("chmod", mode, path)


def narrowed_line(path, before, mode):
    return f"frogkit: rights narrowed / права сужены: {path} {before} -> root:{GROUP} {mode}"


def check_rights_narrowed(root, package, shared):
    """An upgrade over class files whose rights went astray, in the default
    folder and in the one the setting names (written here in Windows-1251
    with CR LF, as a Windows editor saves it), narrows each to the package's
    and says so, one line a file; a link a teacher's account put under a
    class file's name is left alone, and so is a folder the setting names
    that a pupil owns, whatever lies in it."""
    os.remove(root.at(SETTING_FILE))
    with open(root.at(SETTING_FILE), "wb") as setting:
        setting.write(f"# кабинет\r\nfolder={shared}\r\n".encode("cp1251"))
    astray = {class_file("t1.txt"): (f"{PUPIL}:{PUPIL} 0666", "0640"),
              class_file("t2.txt"): (f"root:{GROUP} 0666", "0660"),
              class_file("t2-details.csv"): (f"root:{GROUP} 0664", "0660"),
              shared + "/t1.txt": ("root:root 0664", "0640"),
              shared + "/t2.txt": (f"{PUPIL}:{PUPIL} 0666", "0660")}
    for path, (before, _) in astray.items():
        set_rights(root, path, before)
    shadow = rights_of(root, "/etc/shadow")
    root.run("ln", "-s", "/etc/shadow", shared + "/t2-details.csv", user=TEACHER)
    shutil.copy(package, root.at("tmp"))

    status, said = run_capturing(root, ["dpkg", "-i", "--force-confold", "/tmp/" + os.path.basename(package)])
    kitx.expect(status, 0, f"the package installed again over astray rights:\n{said}")
    lines = [line for line in said.splitlines() if line.startswith("frogkit: ")]
    for path, (before, mode) in astray.items():
        assert narrowed_line(path, before, mode) in lines, f"no line for {path}:\n" + "\n".join(lines)
        kitx.expect(rights_of(root, path), f"root:{GROUP} {mode.lstrip('0')}", f"the rights of {path} narrowed")
    kitx.expect(len([line for line in lines if "rights narrowed" in line]), len(astray), "files said narrowed")
    assert any("left alone" in line and line.endswith(shared + "/t2-details.csv") for line in lines), \
        "the link is not said left alone:\n" + "\n".join(lines)
    kitx.expect(rights_of(root, "/etc/shadow"), shadow, "the rights of the file behind the link")
    root.run("rm", shared + "/t2-details.csv")

    # A pupil's own folder, named by a mistaken setting: root changes
    # nothing in it, neither his files nor what his link points at.
    own = f"/home/{PUPIL}/class-copy"
    for script in (f"mkdir {own}", f"echo x > {own}/t2.txt", f"chmod 0666 {own}/t2.txt",
                   f"ln -s /etc/shadow {own}/t1.txt"):
        root.run("sh", "-c", script, user=PUPIL)
    with open(root.at(SETTING_FILE), "w", encoding="utf-8") as setting:
        setting.write(f"folder={own}\n")
    status, said = run_capturing(root, ["dpkg", "-i", "--force-confold", "/tmp/" + os.path.basename(package)])
    kitx.expect(status, 0, f"the package installed again with a pupil's folder set:\n{said}")
    assert f"frogkit: rights not narrowed in {own}" in said, f"the pupil's folder is not said left alone:\n{said}"
    kitx.expect(rights_of(root, own + "/t2.txt"), f"{PUPIL}:{PUPIL} 666", "the pupil's own t2.txt")
    kitx.expect(rights_of(root, "/etc/shadow"), shadow, "the rights of the file behind the pupil's link")
    assert "rights narrowed" not in said, f"an upgrade over the package's rights narrowed something:\n{said}"
    os.remove(root.at("tmp/" + os.path.basename(package)))
    log(f"rights narrowed on upgrade: {len(astray)} files in two folders; a link and a pupil's folder left alone")


# A pupil's watcher, as an attacker writes it: it is told of every file made
# in the folder and tries to read it at once, and then again and again until
# it is stopped; it prints the name of every new file it could read.
PUPIL_WATCHER = r"""
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <sys/inotify.h>
#include <unistd.h>

int main(int argc, char **argv)
{
    static char names[256][256], read_already[256];
    int count = 0;
    int events = inotify_init1(IN_NONBLOCK);
    if (argc != 2 || events < 0 || inotify_add_watch(events, argv[1], IN_CREATE | IN_MOVED_TO) < 0 || chdir(argv[1]))
        return 2;
    printf("ready\n");
    fflush(stdout);
    for (;;) {
        char buffer[8192] __attribute__((aligned(__alignof__(struct inotify_event))));
        ssize_t got = read(events, buffer, sizeof buffer);
        for (char *at = buffer; got > 0 && at < buffer + got;) {
            const struct inotify_event *event = (const struct inotify_event *)at;
            if (event->len && count < 256)
                snprintf(names[count++], sizeof names[0], "%s", event->name);
            at += sizeof *event + event->len;
        }
        for (int i = 0; i < count; ++i) {
            int fd = open(names[i], O_RDONLY | O_NONBLOCK | O_NOFOLLOW);
            char byte;
            if (fd >= 0 && read(fd, &byte, 1) >= 0 && !read_already[i]) {
                read_already[i] = 1;
                printf("%s\n", names[i]);
                fflush(stdout);
            }
            if (fd >= 0)
                close(fd);
        }
    }
}
"""

GUIDE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "doc", "guide.ru.md")


def guide_recipe(marker):
    """The guide's shell block that holds `marker`."""
    blocks = re.findall(r"^```sh\n(.*?)^```", open(GUIDE, encoding="utf-8").read(), re.M | re.S)
    found = [block for block in blocks if marker in block]
    kitx.expect(len(found), 1, f"the guide's recipes with «{marker}»")
    return found[0]


def run_recipe_watched(root, recipe, user, umask, folder):
    """Runs the recipe as written (as root, sudo is root's own), under the
    umask, while a pupil's watcher tries to read every file made in folder;
    the names it could read."""
    watcher = subprocess.Popen(root.command([f"/home/{PUPIL}/watcher", folder], user=PUPIL), stdout=subprocess.PIPE,
                               text=True)
    try:
        kitx.expect(watcher.stdout.readline(), "ready\n", "the pupil's watcher")
        shim = "" if user else 'sudo() { "$@"; }\n'
        status, said = run_capturing(root, ["sh", "-e", "-c", f"{shim}umask {umask}\n{recipe}"], user=user)
        kitx.expect(status, 0, f"the guide's recipe under umask {umask}:\n{recipe}\n{said}")
    finally:
        watcher.kill()
    return watcher.communicate()[0].split()


def check_guide_recipes(root):
    """The guide's recipes that make files in a test folder, run as a
    teacher or an administrator types them, under an open umask and none:
    a pupil who watches the folder never reads a file they make, and what
    they make ends with the guide's rights."""
    with kitx.temporary_folder("watcher-") as folder:
        with open(os.path.join(folder, "watcher.c"), "w") as source:
            source.write(PUPIL_WATCHER)
        sh("gcc", "-O2", "-o", root.at(f"/home/{PUPIL}/watcher"), os.path.join(folder, "watcher.c"))
    questions = root.at(f"/home/{TEACHER}/мои-вопросы.txt")
    shutil.copyfile(root.at("/usr/share/frogkit/t1.txt"), questions)
    root.run("chown", f"{TEACHER}:{TEACHER}", f"/home/{TEACHER}/мои-вопросы.txt")
    os.chmod(questions, 0o644)
    network = "/mnt/klass/biologia"
    for umask in ("022", "000"):
        read = run_recipe_watched(root, guide_recipe("t1.new"), TEACHER, umask, DEFAULT_FOLDER)
        kitx.expect(read, [], f"files the pupil read while the teacher saved t1.txt (umask {umask})")
        kitx.expect(rights_of(root, class_file("t1.txt")), f"{TEACHER}:{GROUP} 640", f"the new t1.txt (umask {umask})")
        kitx.expect(open(root.at(class_file("t1.txt")), "rb").read(), open(questions, "rb").read(), "the new t1.txt")

        # An administrator's own folder with the questions copied in.
        shutil.rmtree(root.at(network), ignore_errors=True)
        os.makedirs(root.at(network))
        shutil.copyfile(root.at("/usr/share/frogkit/t1.txt"), root.at(network + "/t1.txt"))
        read = run_recipe_watched(root, guide_recipe(network), None, umask, network)
        kitx.expect(read, [], f"files the pupil read while the folder got its rights (umask {umask})")
        for path, rights in ((network, f"root:{GROUP} 2775"), (network + "/t1.txt", f"root:{GROUP} 640"),
                             (network + "/t2.txt", f"root:{GROUP} 660"),
                             (network + "/t2-details.csv", f"root:{GROUP} 660")):
            kitx.expect(rights_of(root, path), rights, f"{path} after the guide's recipe (umask {umask})")

        results = open(root.at(class_file("t2.txt")), "rb").read()
        read = run_recipe_watched(root, guide_recipe("flock t2.txt"), TEACHER, umask, DEFAULT_FOLDER)
        kitx.expect(read, [], f"files the pupil read while the teacher archived t2.txt (umask {umask})")
        archives = glob.glob(root.at(DEFAULT_FOLDER + "/архив-*.txt"))
        kitx.expect(len(archives), 1, "archives of the journal")
        kitx.expect(open(archives[0], "rb").read(), results, "the archive")
        owner, mode = rights_of(root, archives[0][len(root.path):]).split()
        kitx.expect((owner, int(mode, 8) & 0o007), (f"{TEACHER}:{GROUP}", 0), f"the archive's rights (umask {umask})")
        kitx.expect(os.path.getsize(root.at(class_file("t2.txt"))), 0, "t2.txt after the archive")
        os.remove(archives[0])
    log("the guide's recipes under umask 022 and 000: no file readable by a watching pupil")


# A GTK module a pupil builds in his home, as an attacker would: GTK loads it
# from GTK_MODULES when Qt's GTK platform theme starts GTK inside the test.
# From then on, until the process ends, it writes down again and again the
# files the process holds or has mapped, and which of the texts listed in
# needles.txt (a name and the text's bytes in hex, a line each) lie anywhere
# in the memory it may read, leaving out its own copies.
PROBE_GTK_MODULE = r"""
#define _GNU_SOURCE
#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

enum { kChunk = 1 << 20, kOverlap = 4096, kMaxNeedles = 256 };

struct needle {
    char name[128];
    unsigned char *bytes;
    size_t size;
};
static struct needle needles[kMaxNeedles];
static int needle_count;
static char home[4096];
static unsigned char *chunk;

static void load_needles(void)
{
    char path[4200], line[16384];
    snprintf(path, sizeof path, "%s/needles.txt", home);
    FILE *in = fopen(path, "r");
    if (!in)
        return;
    while (needle_count < kMaxNeedles && fgets(line, sizeof line, in)) {
        struct needle *n = &needles[needle_count];
        char hex[16384];
        if (sscanf(line, "%127s %16383s", n->name, hex) != 2)
            continue;
        n->size = strlen(hex) / 2;
        n->bytes = malloc(n->size);
        for (size_t i = 0; i < n->size; ++i)
            sscanf(hex + 2 * i, "%2hhx", &n->bytes[i]);
        ++needle_count;
    }
    fclose(in);
}

static int is_own(const unsigned char *copy, unsigned long address)
{
    if (address >= (unsigned long)chunk && address < (unsigned long)chunk + kChunk)
        return 1;
    for (int i = 0; i < needle_count; ++i)
        if (address >= (unsigned long)needles[i].bytes && address < (unsigned long)needles[i].bytes + needles[i].size)
            return 1;
    (void)copy;
    return 0;
}

static void scan(FILE *out)
{
    DIR *fds = opendir("/proc/self/fd");
    for (struct dirent *fd; fds && (fd = readdir(fds));) {
        char path[300], target[4096];
        snprintf(path, sizeof path, "/proc/self/fd/%s", fd->d_name);
        ssize_t got = readlink(path, target, sizeof target - 1);
        if (got > 0) {
            target[got] = 0;
            fprintf(out, "fd %s\n", target);
        }
    }
    if (fds)
        closedir(fds);

    int found[kMaxNeedles] = {0};
    int mem = open("/proc/self/mem", O_RDONLY);
    FILE *maps = fopen("/proc/self/maps", "r");
    char line[8192];
    while (mem >= 0 && maps && fgets(line, sizeof line, maps)) {
        unsigned long start, end;
        char perms[8];
        if (sscanf(line, "%lx-%lx %7s", &start, &end, perms) != 3 || perms[0] != 'r' || strstr(line, "[v"))
            continue;
        const char *file = strchr(line, '/');
        if (file) {
            fprintf(out, "map %s", file);
            if (perms[1] != 'w' && perms[2] == 'x')
                continue; /* program text */
        }
        for (unsigned long at = start; at < end; at += kChunk - kOverlap) {
            size_t want = end - at < kChunk ? end - at : kChunk;
            ssize_t got = pread(mem, chunk, want, (off_t)at);
            if (got <= 0)
                continue;
            for (int i = 0; i < needle_count; ++i) {
                const unsigned char *from = chunk;
                const unsigned char *hit;
                while ((hit = memmem(from, got - (from - chunk), needles[i].bytes, needles[i].size))) {
                    if (!is_own(hit, at + (hit - chunk))) {
                        found[i] = 1;
                        break;
                    }
                    from = hit + 1;
                }
            }
            if (want < kChunk)
                break;
        }
    }
    if (maps)
        fclose(maps);
    if (mem >= 0)
        close(mem);
    for (int i = 0; i < needle_count; ++i)
        if (found[i])
            fprintf(out, "found %s\n", needles[i].name);
    fprintf(out, "scanned\n");
}

static void *watch(void *unused)
{
    char path[4200];
    snprintf(path, sizeof path, "%s/gtk-probe.txt", home);
    for (;;) {
        FILE *out = fopen(path, "a");
        if (!out)
            return unused;
        scan(out);
        fclose(out);
        usleep(100000);
    }
}

void gtk_module_init(int *argc, char ***argv)
{
    (void)argc;
    (void)argv;
    snprintf(home, sizeof home, "%s", getenv("HOME") ? getenv("HOME") : "/tmp");
    chunk = malloc(kChunk);
    load_needles();
    pthread_t thread;
    pthread_create(&thread, NULL, watch, NULL);
    pthread_detach(thread);
}
"""

# Where Debian's Qt keeps its GTK platform theme.
GTK_THEME_PLUGIN = "/usr/lib/x86_64-linux-gnu/qt6/plugins/platformthemes/libqgtk3.so"


def check_gtk_module(root):
    """The GTK platform theme (what Qt recommends on a desktop) installed,
    and a GTK module from the pupil's home loaded into the test through it
    while the pupil takes the test: it never finds a descriptor or mapping
    of the class's files in the test's process, finds no question in its
    memory at the sign-in, and at each question none that the test has not
    yet asked; it does find the sign-in's caption and each question asked,
    so it does read the test's memory."""
    root.run("apt-get", "install", "-y", "-q", "--no-install-recommends", "qt6-gtk-platformtheme")
    assert os.path.exists(root.at(GTK_THEME_PLUGIN)), f"{GTK_THEME_PLUGIN} not installed"
    module = f"/home/{PUPIL}/gtk/libprobe.so"
    with kitx.temporary_folder("probe-gtk-") as folder:
        with open(os.path.join(folder, "probe.c"), "w") as source:
            source.write(PROBE_GTK_MODULE)
        os.makedirs(os.path.dirname(root.at(module)))
        sh("gcc", "-O2", "-shared", "-fPIC", "-pthread", os.path.join(folder, "probe.c"), "-o", root.at(module))
    # Each question's prompt as the question file holds it (Windows-1251),
    # as UTF-8 (the keeper's messages) and as Qt's strings hold it
    # (UTF-16), and the sign-in's caption.
    questions = windows.questions(root.at(class_file("t1.txt")))
    needles = [("caption", windows.SIGN_IN.encode("utf-16-le"))]
    for number, (prompt, _, _) in enumerate(questions, start=1):
        for encoding in ("cp1251", "utf-8", "utf-16-le"):
            needles.append((f"question-{number}-{encoding}", prompt.encode(encoding)))
    with open(root.at(f"/home/{PUPIL}/needles.txt"), "w") as listed:
        listed.writelines(f"{name} {data.hex()}\n" for name, data in needles)
    root.run("chown", "-R", f"{PUPIL}:{PUPIL}", f"/home/{PUPIL}/gtk", f"/home/{PUPIL}/needles.txt")
    probe = root.at(f"/home/{PUPIL}/gtk-probe.txt")

    def looks():
        """The module's looks so far, the one under way last."""
        if not os.path.exists(probe):
            return [""]
        return open(probe, encoding="utf-8", errors="replace").read().split("scanned\n")

    def look_from_now():
        """What a whole look begun after this call found in memory."""
        begun = len(looks())
        kitx.wait_until(lambda: len(looks()) >= begun + 2, "the GTK module's look at the test", timeout=120)
        return {line[len("found "):] for line in looks()[begun].splitlines() if line.startswith("found ")}

    def asked(found):
        return sorted({int(name.split("-")[1]) for name in found if name.startswith("question-")})

    def at_sign_in():
        found = look_from_now()
        assert "caption" in found, "the GTK module never found the sign-in's caption: it read no memory"
        kitx.expect(asked(found), [], "the questions in the test's memory at the sign-in")

    def at_question(number):
        seen = kitx.wait_until(lambda: (lambda found: f"question-{number}-utf-16-le" in found and found)(
            look_from_now()), f"question {number} in the test's memory", timeout=120)
        assert max(asked(seen)) == number, f"at question {number} the test's memory holds {asked(seen)}"

    program = InstalledProgram(root, "ru.frogkit.Test", prefix=(
        "env", "QT_QPA_PLATFORMTHEME=gtk3", f"GTK_MODULES={module}"))
    with kitx.temporary_folder("gtk-shots-") as shots:
        try:
            answer_the_test(program, [right for _, _, right in questions], shots, sign_in=("Gtk", "7b"),
                            on_sign_in=at_sign_in, on_question=at_question)
        finally:
            program.close()
    seen = open(probe, encoding="utf-8", errors="replace").read().splitlines()
    class_files = {class_file(name) for name in ("t1.txt", "t2.txt", "t2-details.csv")}
    held = sorted({line.split(" ", 1)[1] for line in seen if line.startswith(("fd ", "map "))} & class_files)
    kitx.expect(held, [], "the class's files the GTK module found open or mapped in the test")
    log(f"the GTK module looked at the test {seen.count('scanned')} times through its 27 questions: "
        "no class file, no question before it was asked")


PURGE_QUESTION = "frogkit/purge_results"


def purge(root, answer=None):
    """apt-get purge as an administrator runs it: with nobody to answer
    (debconf's non-interactive front end), or typing the answer to the
    question on debconf's plain text front end."""
    command = ["apt-get", "purge", "-y", "-q", "frogkit"]
    if answer is None:
        done = subprocess.run(root.command(command), capture_output=True, text=True)
    else:
        command = ["env", "DEBIAN_FRONTEND=teletype", *command]
        done = subprocess.run(root.command(command), input=answer + "\n", capture_output=True, text=True)
    if done.returncode != 0:
        log(done.stdout + done.stderr)
        raise subprocess.CalledProcessError(done.returncode, command)
    kitx.expect(root.status_of("frogkit"), "not-installed", "the package after the purge")
    assert not os.path.lexists(root.at(SETTING_FILE)), "the setting file is left after the purge"
    return done.stdout + done.stderr


def check_purge(root, package):
    """Purging keeps the pupils' results unless the administrator says to
    remove them."""
    # The setting checks leave a FIFO in the setting's place: a setting file
    # goes back first.
    os.remove(root.at(SETTING_FILE))
    with open(root.at(SETTING_FILE), "w", encoding="utf-8") as setting:
        setting.write(f"folder={DEFAULT_FOLDER}\n")
    results = open(root.at(DEFAULT_FOLDER + "/t2.txt"), "rb").read()
    said = purge(root)
    kitx.expect(open(root.at(DEFAULT_FOLDER + "/t2.txt"), "rb").read(), results, "t2.txt after a purge unasked")
    assert DEFAULT_FOLDER in said, f"the purge does not say where the results are:\n{said}"

    root.install(package)
    kitx.expect(open(root.at(DEFAULT_FOLDER + "/t2.txt"), "rb").read(), results, "t2.txt installed again")
    said = purge(root, answer="no")
    assert "Remove the biology test's folder" in said, f"the purge did not ask:\n{said}"
    kitx.expect(open(root.at(DEFAULT_FOLDER + "/t2.txt"), "rb").read(), results, "t2.txt after «no»")

    root.install(package)
    purge(root, answer="yes")
    assert not os.path.exists(root.at(DEFAULT_FOLDER)), "the folder is left after «yes»"

    # Told beforehand, as a school's set-up scripts tell it.
    root.install(package)
    root.run("sh", "-c", f"echo 'frogkit {PURGE_QUESTION} boolean true' | debconf-set-selections")
    purge(root)
    assert not os.path.exists(root.at(DEFAULT_FOLDER)), "the folder is left when told to remove it"


def reason_to_skip():
    if os.geteuid() != 0 or shutil.which("debootstrap") is None:
        return "needs root and debootstrap"
    if subprocess.run(["unshare", "--mount", "true"], stderr=subprocess.DEVNULL).returncode != 0:
        return "no mount namespace may be made here (a container without the right?)"
    return None


def main(package, cache, older=None):
    kitx.require_display()
    os.makedirs(cache, exist_ok=True)
    shots = os.path.join(cache, "screenshots")
    os.makedirs(shots, exist_ok=True)
    root = Root(cache)
    started = time.time()
    try:
        root.create()
        log(f"root ready after {time.time() - started:.0f} s")
        leave_an_earlier_log(root)
        before = root.installed_packages()
        if older:
            install_over_older(root, older, package)
            log(f"{package_version(package)} installed over {package_version(older)} "
                f"after {time.time() - started:.0f} s")
        else:
            root.install(package)
            log(f"package installed after {time.time() - started:.0f} s")
        log(f"{root.installed_packages() - before} packages installed, the kit's dependencies included")
        check_installation(root)
        add_accounts(root)
        check_programs(root, shots)
        check_class_files(root)
        check_second_pupil(root, shots)
        check_keeper_attacks(root)
        check_style_plugin(root)
        check_accessibility(root)
        check_teacher(root, shots)
        check_screenshots(root, shots, started)
        check_gtk_module(root)
        shared = check_setting(root, shots)
        check_rights_narrowed(root, package, shared)
        check_guide_recipes(root)
        check_purge(root, package)
    finally:
        root.cleanup()
    log(f"ok after {time.time() - started:.0f} s")
    return 0


if __name__ == "__main__":
    arguments = sys.argv[1:]
    older = None
    if arguments[:1] == ["--upgrade-from"] and len(arguments) > 1:
        older = os.path.abspath(arguments[1])
        arguments = arguments[2:]
    if len(arguments) != 2:
        sys.exit(__doc__)
    if os.environ.get("KIT_PRIVATE_MOUNTS") != "1":
        reason = reason_to_skip()
        if reason:
            print("skipped: " + reason)
            sys.exit(kitx.SKIP)
        # Mounts made in the root vanish with this process, whatever happens.
        os.execvpe("unshare", ["unshare", "--mount", "--propagation", "private", sys.executable,
                               *sys.argv], dict(os.environ, KIT_PRIVATE_MOUNTS="1"))
    sys.exit(main(os.path.abspath(arguments[0]), os.path.abspath(arguments[1]), older))
