# SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
# SPDX-License-Identifier: GPL-3.0-or-later

"""What every end-to-end test needs to meet the program as a person does: a
private X server on a display number it picks itself, a private D-Bus
session bus (which starts the accessibility bus and registry on demand), the
built program on them, clicks and keys through xdotool, and screenshots read
back as pixels. Everything started here is ended here, by its process id.

It knows nothing about what the window should show; the tests say that."""

import ctypes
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
# A program built for another processor runs under emulation, slower still;
# its build says by how much in MATICE_TEST_TIME_SCALE.
DEADLINE = 60.0 * float(os.environ.get("MATICE_TEST_TIME_SCALE") or 1)

# The designed client size of the window at scale 1.
CLIENT_SIZE = (792, 566)

# Designed client rectangles (left, top, width, height) of the components.
BUTTON1 = (256, 80, 249, 33)
BUTTON2 = (256, 112, 249, 33)
BUTTON3 = (256, 144, 249, 33)
BUTTON4 = (256, 176, 249, 33)
EDIT1 = (440, 33, 65, 27)
IMAGE1 = (256, 304, 249, 217)
MEMOS = {"Memo1": (32, 32, 209, 217), "Memo2": (32, 304, 209, 217),
         "Memo3": (520, 32, 209, 217), "Memo4": (520, 304, 209, 217)}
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


# What compiling cs_CZ.UTF-8 needs: the compiler and the locale sources.
CZECH_LOCALE_SOURCES = ["/usr/share/i18n/locales/cs_CZ", "/usr/share/i18n/charmaps/UTF-8.gz"]
CZECH_LOCALE_TOOLS = ["localedef", "locale", *CZECH_LOCALE_SOURCES]


def _read_packages():
    """The Debian package of each outside program, file, Python module and Qt
    platform plugin the tests use, by the name they are asked for under:
    tests/tools.txt without its python: and qt-platform: prefixes."""
    packages = {}
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "tools.txt")
    with open(path, encoding="utf-8") as table:
        for line in table:
            if line.strip() and not line.startswith("#"):
                tool, package = line.split()[:2]
                packages[re.sub(r"^(python|qt-platform):", "", tool)] = package
    return packages


PACKAGES = _read_packages()

# CTest counts a test file that exits with this status as skipped.
SKIPPED = 77
MISSING = "missing "


class MissingTool(unittest.SkipTest):
    """A test that cannot run here for lack of an outside tool."""


def _missing(what, names):
    """Skips for lack of `names`, or fails where every test tool must be
    present (MATICE_REQUIRE_TEST_TOOLS=1, as in scripts/test). Inside a test
    (or its set-up) only that test is skipped, so the others still run and
    count; see main(). Before the first test, while a test file is being
    loaded, the whole file is skipped."""
    packages = sorted({PACKAGES.get(name, "?") for name in names})
    reason = f"{MISSING}{what} {', '.join(names)} (Debian: {', '.join(packages)})"
    if os.environ.get("MATICE_REQUIRE_TEST_TOOLS") == "1":
        message = f"FAIL: {reason}; scripts/install-deps installs them"
        if _tests_running:
            raise AssertionError(message)
        raise SystemExit(message)
    print(f"SKIP: {reason}", flush=True)
    if _tests_running:
        raise MissingTool(reason)
    sys.exit(SKIPPED)


# Set by main() once the tests run.
_tests_running = False


def main(warnings="ignore"):
    """Runs the test file's tests and ends with the status CTest reads: 1 if
    any failed, else 77 if any was skipped for a missing tool, else 0. A
    failure is never hidden behind another test's missing tool."""
    global _tests_running
    _tests_running = True
    # gi's importer warns on every import under unittest's default filter.
    result = unittest.main(argv=sys.argv[:1], verbosity=2, warnings=warnings, exit=False).result
    if not result.wasSuccessful():
        sys.exit(1)
    if any(str(reason).startswith(MISSING) for _, reason in result.skipped):
        sys.exit(SKIPPED)
    sys.exit(0)


def require_tools(*tools):
    """Skips (or fails, see _missing) unless every program in `tools` is on
    PATH, or, for a full path, that file is there. Call it before starting
    anything."""
    missing = [tool for tool in tools if not (os.path.exists(tool) if os.path.isabs(tool)
                                              else shutil.which(tool))]
    if missing:
        _missing("programs and files", missing)


def require_modules(*names):
    """The same for Python modules."""
    missing = [name for name in names if importlib.util.find_spec(name) is None]
    if missing:
        _missing("Python modules", missing)


def require_qt_platform(name):
    """The same for one of Qt's platform plugins, such as wayland, of the Qt
    the program was built against: the build names its plugin folder in
    MATICE_QT_PLUGINS; run by hand, the machine's own Qt is asked."""
    plugins = os.environ.get("MATICE_QT_PLUGINS")
    if not plugins:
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

    def request_close(self, window):
        """What a window manager does when the user closes a window; on a
        bare X server there is none to do it, so it is done here."""
        send_delete_window(self.display, int(window.id))

    def start(self, program, env=None):
        """Starts the program and returns it once its window is on screen."""
        # Qt exposes the window over AT-SPI without waiting for a screen reader
        # to announce itself, so that the tests' AT client finds it at once.
        app_env = dict(self.env, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        app_env.update(env or {})
        process = self._spawn("matice", [program], env=app_env)
        return Window(self, process)


class _ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class _Event(ctypes.Union):
    # Xlib's XEvent is as large as 24 longs whatever its kind.
    _fields_ = [("client", _ClientMessage), ("pad", ctypes.c_long * 24)]


def xlib():
    """libX11 through ctypes, with the signatures of the calls used here."""
    lib = ctypes.CDLL("libX11.so.6")
    lib.XOpenDisplay.restype = ctypes.c_void_p
    lib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    lib.XInternAtom.restype = ctypes.c_ulong
    lib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    lib.XGetSelectionOwner.restype = ctypes.c_ulong
    lib.XGetSelectionOwner.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    lib.XGetWMProtocols.argtypes = [ctypes.c_void_p, ctypes.c_ulong,
                                    ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                                    ctypes.POINTER(ctypes.c_int)]
    lib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                               ctypes.POINTER(_Event)]
    lib.XDefaultRootWindow.restype = ctypes.c_ulong
    lib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    lib.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
    lib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    lib.XPending.argtypes = [ctypes.c_void_p]
    lib.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(_Event)]
    lib.XFree.argtypes = [ctypes.c_void_p]
    lib.XFlush.argtypes = [ctypes.c_void_p]
    lib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    return lib


def send_delete_window(display, window):
    """Sends the window the WM_DELETE_WINDOW message a window manager sends
    when its user closes it; fails unless the window takes part in that
    protocol (a window manager would kill its client instead)."""
    lib = xlib()
    connection = lib.XOpenDisplay(display.encode())
    if not connection:
        raise AssertionError(f"cannot open the display {display}")
    try:
        protocols_atom = lib.XInternAtom(connection, b"WM_PROTOCOLS", 0)
        delete_atom = lib.XInternAtom(connection, b"WM_DELETE_WINDOW", 0)
        protocols, count = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_int()
        if lib.XGetWMProtocols(connection, window, ctypes.byref(protocols), ctypes.byref(count)):
            taken = [protocols[i] for i in range(count.value)]
            lib.XFree(protocols)
        else:
            taken = []
        if delete_atom not in taken:
            raise AssertionError("the window does not take WM_DELETE_WINDOW in WM_PROTOCOLS")
        event = _Event()
        event.client.type = 33  # ClientMessage
        event.client.window = window
        event.client.message_type = protocols_atom
        event.client.format = 32
        event.client.data[0] = delete_atom
        event.client.data[1] = 0  # CurrentTime
        if not lib.XSendEvent(connection, window, 0, 0, ctypes.byref(event)):
            raise AssertionError("XSendEvent refused the close request")
        lib.XFlush(connection)
    finally:
        lib.XCloseDisplay(connection)


class WindowsCreated:
    """Records every top-level window created on the display while it is
    entered, however briefly it lived: the X server reports each creation
    to a client that listens on the root window."""

    CREATE_NOTIFY = 16
    SUBSTRUCTURE_NOTIFY_MASK = 1 << 19

    def __init__(self, display):
        self.display = display
        self.created = []

    def __enter__(self):
        self.lib = xlib()
        self.connection = poll(lambda: self.lib.XOpenDisplay(self.display.encode()),
                               f"a connection to the display {self.display}")
        root = self.lib.XDefaultRootWindow(self.connection)
        self.lib.XSelectInput(self.connection, root, self.SUBSTRUCTURE_NOTIFY_MASK)
        self.lib.XSync(self.connection, 0)
        return self

    def __exit__(self, *exc):
        # Every request other clients made before this round trip has been
        # handled and its events queued for this client.
        self.lib.XSync(self.connection, 0)
        event = _Event()
        while self.lib.XPending(self.connection):
            self.lib.XNextEvent(self.connection, ctypes.byref(event))
            if event.client.type == self.CREATE_NOTIFY:
                self.created.append(event.pad[5])  # XCreateWindowEvent.window
        self.lib.XCloseDisplay(self.connection)
        return False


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


def keep_for_inspection(image, what):
    folder = os.environ.get("MATICE_E2E_ARTIFACTS") or tempfile.gettempdir()
    os.makedirs(folder, exist_ok=True)
    name = re.sub(r"[^A-Za-z0-9]+", "-", what).strip("-")[:60] or "screenshot"
    path = os.path.join(folder, name + ".png")
    image.save(path)
    print(f"screenshot kept: {path}", file=sys.stderr)
