# SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
# SPDX-License-Identifier: GPL-3.0-or-later

"""What every end-to-end test needs to meet the program as a person does: a
private X server on a display number it picks itself, a private D-Bus
session bus (which starts the accessibility bus and registry on demand), the
built program on them, clicks and keys through xdotool, and screenshots read
back as pixels. Everything started here is ended here, by its process id.

It knows nothing about what the window should show; the tests say that."""

import glob
import importlib.util
import os
import re
import select
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

# Generous: under CI the program is built with AddressSanitizer and
# UndefinedBehaviorSanitizer and starts and paints several times slower.
DEADLINE = 60.0

# The designed client size of the window at scale 1.
CLIENT_SIZE = (792, 566)

# Designed client rectangles (left, top, width, height) of the components.
BUTTON1 = (256, 80, 249, 33)
BUTTON2 = (256, 112, 249, 33)
BUTTON3 = (256, 144, 249, 33)
BUTTON4 = (256, 176, 249, 33)
EDIT1 = (440, 33, 65, 27)
IMAGE1 = (256, 304, 249, 217)
LABEL5_AT = (272, 30)
# Left-top corners of the statistics labels Label1 to Label4.
STATISTICS_AT = [(272, 214), (416, 214), (272, 236), (416, 236)]


def poll(condition, what, timeout=DEADLINE, interval=0.05):
    """Returns the first true value of condition(), or fails naming `what`
    once the deadline has passed."""
    end = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > end:
            raise AssertionError(f"gave up after {timeout:.0f} s waiting for {what}")
        time.sleep(interval)


# The Debian package of each outside program and Python module the tests use.
PACKAGES = {
    "Xvfb": "xvfb", "xdotool": "xdotool", "xdpyinfo": "x11-utils", "xwd": "x11-utils",
    "xprop": "x11-utils", "import": "imagemagick", "convert": "imagemagick",
    "dbus-daemon": "dbus", "valgrind": "valgrind", "weston": "weston",
    "weston-screenshooter": "weston", "openbox": "openbox", "xfwm4": "xfwm4", "orca": "orca",
    "speech-dispatcher": "speech-dispatcher", "espeak-ng": "espeak-ng",
    "pulseaudio": "pulseaudio", "pactl": "pulseaudio-utils", "lintian": "lintian",
    "dpkg-buildpackage": "dpkg-dev", "wmctrl": "wmctrl", "localedef": "libc-bin",
    "locale": "libc-bin", "pyatspi": "python3-pyatspi", "gi": "python3-gi",
    "weston-flower": "weston", "xwininfo": "x11-utils", "xmessage": "x11-utils",
    "qtpaths6": "qt6-base-dev-tools", "help2man": "help2man", "hardening-check": "devscripts",
    "dpkg-source": "dpkg-dev", "wayland": "qt6-wayland",
}

# CTest counts a test that exits with this status as skipped.
SKIPPED = 77


def _missing(what, names):
    """Skips the test for lack of `names`, or fails where every test tool
    must be present (MATICE_REQUIRE_TEST_TOOLS=1, as in scripts/test)."""
    packages = sorted({PACKAGES.get(name, "?") for name in names})
    reason = f"missing {what} {', '.join(names)} (Debian: {', '.join(packages)})"
    if os.environ.get("MATICE_REQUIRE_TEST_TOOLS") == "1":
        raise SystemExit(f"FAIL: {reason}; scripts/install-deps installs them")
    print(f"SKIP: {reason}", flush=True)
    # Not SystemExit, which unittest would record as an error when it is
    # raised in a test's setUp. Nothing has been started yet to clean up.
    os._exit(SKIPPED)


def require_tools(*tools):
    """Ends the test as skipped (or failed, see _missing) unless every
    program in `tools` is on PATH. Call it before starting anything."""
    missing = [tool for tool in tools if shutil.which(tool) is None]
    if missing:
        _missing("programs", missing)


def require_modules(*names):
    """The same for Python modules."""
    missing = [name for name in names if importlib.util.find_spec(name) is None]
    if missing:
        _missing("Python modules", missing)


def require_qt_platform(name):
    """The same for one of Qt's platform plugins, such as wayland."""
    require_tools("qtpaths6")
    plugins = subprocess.run(["qtpaths6", "--query", "QT_INSTALL_PLUGINS"], check=True,
                             stdout=subprocess.PIPE, text=True).stdout.strip()
    if not glob.glob(os.path.join(plugins, "platforms", f"libq{name}*.so")):
        _missing("Qt platform plugins", [name])


def compile_czech_locale(folder):
    """Compiles cs_CZ.UTF-8 into `folder` (for LOCPATH), so that the program
    runs under a Czech locale without changing the machine's locales."""
    subprocess.run(["localedef", "-i", "cs_CZ", "-f", "UTF-8",
                    os.path.join(folder, "cs_CZ.UTF-8")],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


class Image:
    """A screenshot as 8-bit RGB pixels, read from ImageMagick's PPM."""

    def __init__(self, ppm):
        match = re.match(rb"P6\s+(\d+)\s+(\d+)\s+(\d+)\s", ppm)
        if match is None or match.group(3) != b"255":
            raise AssertionError("screenshot is not an 8-bit PPM")
        self.width, self.height = int(match.group(1)), int(match.group(2))
        self.data = ppm[match.end():]
        self.ppm = ppm

    def pixel(self, x, y):
        offset = 3 * (y * self.width + x)
        return tuple(self.data[offset:offset + 3])

    def save(self, path):
        """Writes a PNG without time stamps, so the same pixels give the same file."""
        with tempfile.NamedTemporaryFile(suffix=".ppm") as ppm:
            ppm.write(self.ppm)
            ppm.flush()
            subprocess.run(["convert", ppm.name, "-strip", "png:" + path], check=True)


class Session:
    """The X server, the session bus and every program a test starts on them.
    Use as a context manager; leaving it ends them all, the newest first."""

    def __init__(self, screen="1920x1280x24"):
        require_tools("Xvfb", "xdotool", "import", "convert", "dbus-daemon")
        self.display = None
        self.screen = screen
        self.processes = []
        self.tmp = tempfile.mkdtemp(prefix="matice-e2e-")
        os.chmod(self.tmp, 0o700)
        self.env = dict(os.environ)
        for name in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "QT_SCALE_FACTOR",
                     "SESSION_MANAGER", "DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS"):
            self.env.pop(name, None)
        # The same locale for everyone unless a test asks for another.
        for name in [n for n in self.env if n.startswith("LC_") or n == "LANGUAGE"]:
            del self.env[name]
        self.env.update(XDG_RUNTIME_DIR=self.tmp, LANG="C.UTF-8")

    def __enter__(self):
        try:
            self._start_x()
            self._start_bus()
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def __exit__(self, *exc):
        for process, log in reversed(self.processes):
            self._end(process)
            log.close()
            if process.stdout is not None:
                process.stdout.close()
        self.processes.clear()
        shutil.rmtree(self.tmp, ignore_errors=True)
        return False

    def _spawn(self, name, args, env=None, **kwargs):
        log = open(os.path.join(self.tmp, f"{name}.log"), "wb")
        process = subprocess.Popen(args, env=env or self.env, stdin=subprocess.DEVNULL,
                                   stdout=kwargs.pop("stdout", log), stderr=log, **kwargs)
        self.processes.append((process, log))
        return process

    @staticmethod
    def _end(process):
        if process.poll() is None:
            process.terminate()
            try:
                process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()

    def _start_x(self):
        # The server takes the first display number that is free and writes
        # it to the pipe once it accepts clients, so tests running side by
        # side, from one tree or several, never race for a number.
        readable, writable = os.pipe()
        try:
            server = self._spawn("xvfb", ["Xvfb", "-displayfd", str(writable), "-nolisten", "tcp",
                                          "-screen", "0", self.screen], pass_fds=[writable])
        finally:
            os.close(writable)
        with os.fdopen(readable, "rb") as pipe:
            ready, _, _ = select.select([pipe], [], [], DEADLINE)
            number = pipe.readline().strip() if ready else b""
        if not number.isdigit():
            state = "ended" if server.poll() is not None else "gave no display number"
            raise AssertionError(f"Xvfb {state}: {self.log('xvfb')}")
        self.display = f":{number.decode()}"
        self.env["DISPLAY"] = self.display

    def _start_bus(self):
        # Always a bus of our own: without one, D-Bus clients in the program
        # would reach the developer's desktop bus or try to launch one.
        bus = self._spawn("dbus", ["dbus-daemon", "--session", "--nofork", "--print-address=1",
                                   f"--address=unix:dir={self.tmp}"], stdout=subprocess.PIPE)
        address = bus.stdout.readline().decode().strip()
        if not address:
            raise AssertionError(f"dbus-daemon gave no address: {self.log('dbus')}")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address
        # The AT client in this process talks to the same private bus.
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = address
        os.environ["DISPLAY"] = self.display

    def log(self, name):
        with open(os.path.join(self.tmp, f"{name}.log"), "rb") as log:
            return log.read().decode(errors="replace")

    def run(self, *args):
        return subprocess.run(list(args), env=self.env, check=True, stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE).stdout.decode()

    def start(self, program, env=None):
        """Starts the program and returns it once its window is on screen."""
        # Qt exposes the window over AT-SPI without waiting for a screen reader
        # to announce itself, so that the tests' AT client finds it at once.
        app_env = dict(self.env, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        app_env.update(env or {})
        process = self._spawn("matice", [program], env=app_env)
        return Window(self, process)


class SessionTest(unittest.TestCase):
    """A test case whose tests share one Session: one X server and bus for
    the class, ended after its last test."""

    @classmethod
    def setUpClass(cls):
        cls.session = Session().__enter__()

    @classmethod
    def tearDownClass(cls):
        cls.session.__exit__(None, None, None)


class Window:
    """The program's window: where it is, clicks and keys into it, pictures of it."""

    def __init__(self, session, process):
        self.session = session
        self.process = process
        self.id = self._find()
        geometry = dict(line.split("=") for line in
                        session.run("xdotool", "getwindowgeometry", "--shell", self.id).split())
        self.x, self.y = int(geometry["X"]), int(geometry["Y"])
        self.width, self.height = int(geometry["WIDTH"]), int(geometry["HEIGHT"])
        self.scale = self.width / CLIENT_SIZE[0]

    def _find(self):
        try:
            found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible",
                                    "--name", "^Matice$"], env=self.session.env,
                                   stdout=subprocess.PIPE, timeout=DEADLINE)
        except subprocess.TimeoutExpired:
            raise AssertionError(f"no window 'Matice' within {DEADLINE:.0f} s: "
                                 f"{self.session.log('matice')}") from None
        return found.stdout.split()[0].decode()

    def device(self, x, y):
        """Screen pixel that shows the designed client point (x, y): the one
        holding the point's centre, so it is right at fractional scales too."""
        return (self.x + int((x + 0.5) * self.scale), self.y + int((y + 0.5) * self.scale))

    def click(self, rect):
        """Clicks the middle of a designed client rectangle."""
        left, top, width, height = rect
        x, y = self.device(left + width // 2, top + height // 2)
        self.session.run("xdotool", "mousemove", "--sync", str(x), str(y), "click", "1")

    def key(self, *keys):
        self.session.run("xdotool", "key", "--clearmodifiers", *keys)

    def screenshot(self):
        ppm = subprocess.run(["import", "-window", self.id, "-depth", "8", "ppm:-"],
                             env=self.session.env, check=True, stdout=subprocess.PIPE,
                             stderr=subprocess.DEVNULL).stdout
        return Shot(self, Image(ppm))

    def wait_for(self, problems, what, timeout=DEADLINE):
        """Takes screenshots until problems(shot) finds none; returns that
        shot, or fails with what the last one showed wrong and keeps it."""
        last = []

        def check():
            shot = self.screenshot()
            last[:] = [shot, problems(shot)]
            return None if last[1] else shot

        try:
            return poll(check, what, timeout=timeout, interval=0.1)
        except AssertionError as error:
            if not last:
                raise
            keep_for_inspection(last[0].image, what)
            raise AssertionError(f"{error}; last screenshot: " + "; ".join(last[1])) from None

    def close(self):
        """Ends the program and fails if it had ended by itself (a crash, a
        sanitizer's exit) or the sanitizers reported anything."""
        status = self.process.poll()
        self.session._end(self.process)
        output = self.session.log("matice")
        if status is not None:
            raise AssertionError(f"the program ended by itself with status {status}:\n{output}")
        for sign in ("AddressSanitizer", "runtime error:", "LeakSanitizer"):
            if sign in output:
                raise AssertionError(f"the program reported:\n{output}")
        return output


class Shot:
    """A screenshot of the window, read in designed client coordinates."""

    def __init__(self, window, image):
        self.window = window
        self.image = image

    def at(self, x, y):
        dx, dy = self.window.device(x, y)
        return self.image.pixel(dx - self.window.x, dy - self.window.y)

    def ink(self, rect, background):
        """The designed client points of rect whose pixel is not background."""
        left, top, width, height = rect
        return [(x, y) for y in range(top, top + height) for x in range(left, left + width)
                if self.at(x, y) != background]


def keep_for_inspection(image, what):
    folder = os.environ.get("MATICE_E2E_ARTIFACTS") or tempfile.gettempdir()
    os.makedirs(folder, exist_ok=True)
    name = re.sub(r"[^A-Za-z0-9]+", "-", what).strip("-")[:60] or "screenshot"
    path = os.path.join(folder, name + ".png")
    image.save(path)
    print(f"screenshot kept: {path}", file=sys.stderr)
