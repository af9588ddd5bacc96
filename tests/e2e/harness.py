# SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
# SPDX-License-Identifier: GPL-3.0-or-later

"""What every end-to-end test needs to meet the program as a person does: a
private X server on a display number it picks itself, a private D-Bus
session bus (which starts the accessibility bus and registry on demand), the
built program on them, clicks and keys through xdotool, and screenshots read
back as pixels. Everything started here is ended here, by its process id.

It knows nothing about what the window should show; the tests say that. The
tests reach everything through this module; its parts live by concern in
waiting.py (the deadline), tools.py (missing tools and skips), layout.py
(the designed geometry), images.py (pixels), xclient.py (X requests) and
leaks.py (LeakSanitizer's options where the toolkit's leaks need whole
stacks)."""

import os
import select
import shutil
import subprocess
import tempfile
import unittest

from images import Image, keep_for_inspection
from layout import (BUTTON1, BUTTON2, BUTTON3, BUTTON4, CLIENT_SIZE, EDIT1, IMAGE1, LABEL5_AT,
                    MEMOS, STATISTICS_AT)
from leaks import full_stack_leak_options
from tools import (CZECH_LOCALE_TOOLS, PACKAGES, SKIPPED, MissingTool, compile_czech_locale, main,
                   require_modules, require_qt_platform, require_tools)
from waiting import DEADLINE, poll
from xclient import Drawing, WindowsCreated, send_delete_window, xlib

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
        # side, from one tree or several, never race for a number. By
        # default an X server resets itself whenever its last client leaves,
        # and drops a client that connects meanwhile: a helper that looks at
        # the display and goes could then cost the program its start.
        readable, writable = os.pipe()
        try:
            server = self._spawn("xvfb", ["Xvfb", "-displayfd", str(writable), "-nolisten", "tcp",
                                          "-noreset", "-screen", "0", self.screen],
                                 pass_fds=[writable])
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

    def request_close(self, window):
        """What a window manager does when the user closes a window; on a
        bare X server there is none to do it, so it is done here."""
        send_delete_window(self.display, int(window.id))

    def start(self, program, env=None, args=()):
        """Starts the program, with `args` on its command line, and returns
        it once its window is on screen."""
        # Qt exposes the window over AT-SPI without waiting for a screen reader
        # to announce itself, so that the tests' AT client finds it at once.
        app_env = dict(self.env, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        app_env.update(env or {})
        process = self._spawn("matice", [program, *args], env=app_env)
        return Window(self, process)


class SessionTest(unittest.TestCase):
    """A test case whose tests share one Session: one X server and bus for
    the class, ended after its last test, or when the rest of a subclass's
    setUpClass fails."""

    @classmethod
    def setUpClass(cls):
        cls.session = Session().__enter__()
        cls.addClassCleanup(cls.session.__exit__, None, None, None)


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
        """The window's id. xdotool's search ends with an X error, printing
        nothing, when a window it is looking at is destroyed meanwhile (Wine
        makes and drops short-lived windows while a program starts), so it
        is asked again until the deadline."""
        def search():
            if self.process.poll() is not None:
                raise AssertionError(f"the program ended with {self.process.returncode} before "
                                     f"its window showed: {self.session.log('matice')}")
            try:
                found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name",
                                        "^Matice$"], env=self.session.env,
                                       stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                       timeout=DEADLINE)
            except subprocess.TimeoutExpired:
                return None
            ids = found.stdout.split()
            return ids[0].decode() if ids else None

        try:
            return poll(search, "a window 'Matice'")
        except AssertionError as error:
            raise AssertionError(f"{error}: {self.session.log('matice')}") from None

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

    def close(self, signal_number=None):
        """Closes the window as its user does (Session.request_close), or
        sends the program `signal_number`, and waits for it to end. Fails
        unless it then ends with status 0 and its sanitizers, whose leak check
        runs at that exit, report nothing; fails too if it had ended before.
        Returns what it printed."""
        status = self.process.poll()
        if status is not None:
            raise AssertionError(f"the program ended by itself with status {status}:\n"
                                 f"{self.session.log('matice')}")
        if signal_number is None:
            self.session.request_close(self)
        else:
            self.process.send_signal(signal_number)
        try:
            status = self.process.wait(timeout=DEADLINE)
        except subprocess.TimeoutExpired:
            raise AssertionError(f"the program did not end within {DEADLINE:.0f} s:\n"
                                 f"{self.session.log('matice')}") from None
        output = self.session.log("matice")
        if status != 0:
            raise AssertionError(f"the program ended with status {status}:\n{output}")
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
