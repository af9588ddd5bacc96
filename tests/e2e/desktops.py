# SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
# SPDX-License-Identifier: GPL-3.0-or-later

"""Sessions on desktops other than a bare X server: a window manager or a
compositing window manager on the session's Xvfb, and weston, a Wayland
compositor, either on its headless back-end (no input at all) or on its X11
back-end inside the session's Xvfb, where xdotool's pointer and keys reach
it as a seat. Everything started here is ended by harness.Session, by its
process id.

On Wayland the program cannot be found or captured through X: a screenshot
comes from weston-screenshooter, and the window is found on it against the
desktop's plain background, frame and all."""

import collections
import glob
import os
import signal
import subprocess

import harness
import views
from screenreader import PANES, Reader, parse_rows

# weston's desktop, where nothing else is drawn: a colour no window uses.
WAYLAND_BACKGROUND = (255, 0, 255)
WAYLAND_OUTPUT = (1280, 900)
WESTON_INI = """[core]
idle-time=0
[shell]
background-color=0xffff00ff
panel-position=none
locking=false
animation=none
startup-animation=none
"""


def selection_owned(display, selection):
    """Whether a client owns the X selection, e.g. _NET_WM_CM_S0, which a
    compositing manager holds while it composites screen 0."""
    xlib = harness.xlib()
    connection = xlib.XOpenDisplay(display.encode())
    if not connection:
        return False
    try:
        atom = xlib.XInternAtom(connection, selection.encode(), 0)
        return xlib.XGetSelectionOwner(connection, atom) != 0
    finally:
        xlib.XCloseDisplay(connection)


def start_up_checked(window):
    """Waits for the first paint; fails unless Image1 is empty and the
    statistics labels hidden."""
    first = window.wait_for(views.first_paint_problems, "the first paint")
    problems = (["Image1 shows something before anything was drawn"]
                if first.ink(harness.IMAGE1, views.background(first)) else [])
    problems += views.statistics_problems(first, drawn=False)
    if problems:
        harness.keep_for_inspection(first.image, "start-up")
        raise AssertionError("; ".join(problems))


def chart_checked(window, outer):
    """Fills, shows, operates and charts by clicks; checks the chart's pixels,
    the statistics and the whole credits line at the outer size."""
    reader = Reader()
    window.click(harness.BUTTON1)
    window.wait_for(views.blank_picture_problems, "the fill's white framed picture")
    window.click(harness.BUTTON2)
    reader.wait_lines(PANES["Memo1"], "Byla vygenerována matice: ", 4)
    window.click(harness.BUTTON3)
    product = parse_rows(reader.wait_lines(PANES["Memo4"], "Součin matic", 4))
    window.click(harness.BUTTON4)
    return window.wait_for(lambda shot: views.charted_problems(shot, product, outer),
                           "the chart, its statistics and the credits line")


class WindowManagerSession(harness.Session):
    """The session's X server with a window manager: openbox, or xfwm4 with
    its compositor on."""

    def __init__(self, manager, **kwargs):
        harness.require_tools("xprop", "xwininfo", "wmctrl", manager)
        super().__init__(**kwargs)
        self.manager = manager

    def __enter__(self):
        super().__enter__()
        try:
            self._start_manager()
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def _start_manager(self):
        if self.manager == "openbox":
            manager = self._spawn("openbox", ["openbox", "--sm-disable"])
        else:
            # xfwm4 reads its settings from xfconfd, which the session bus
            # starts on demand; with no settings saved it takes its defaults.
            manager = self._spawn("xfwm4", ["xfwm4", "--compositor=on", "--sm-client-disable"])

        def ready():
            if manager.poll() is not None:
                raise AssertionError(f"{self.manager} ended on {self.display}: "
                                     f"{self.log(self.manager)}")
            return self._manager_ready()

        try:
            harness.poll(ready, f"{self.manager} to manage the screen")
        except AssertionError as error:
            raise AssertionError(f"{error}: {self.log(self.manager)}") from None

    def start(self, program, env=None):
        window = super().start(program, env)
        # xdotool counts the frame into a framed window's position twice;
        # xwininfo gives the client area's place on the screen.
        info = self.run("xwininfo", "-id", window.id)
        window.x = int(info.split("Absolute upper-left X:")[1].split()[0])
        window.y = int(info.split("Absolute upper-left Y:")[1].split()[0])
        return window

    def request_close(self, window):
        """Asks the window manager to close the window, as its close button
        does (_NET_CLOSE_WINDOW); the manager passes it on to the window."""
        self.run("wmctrl", "-i", "-c", window.id)

    def _manager_ready(self):
        root = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=self.env,
                              stdout=subprocess.PIPE, stderr=subprocess.DEVNULL).stdout
        if b"window id" not in root:
            return False
        return self.manager != "xfwm4" or selection_owned(self.display, "_NET_WM_CM_S0")

    def frame_extents(self, window):
        """(left, right, top, bottom) of the frame the manager put around window."""
        def extents():
            out = self.run("xprop", "-id", window.id, "_NET_FRAME_EXTENTS")
            if "=" not in out:
                return None
            return tuple(int(side) for side in out.split("=")[1].split(","))

        return harness.poll(extents, "_NET_FRAME_EXTENTS of the window")

    def outer_size(self, window):
        left, right, top, bottom = self.frame_extents(window)
        return (window.width + left + right, window.height + top + bottom)


class WaylandSession(harness.Session):
    """weston with its desktop shell on a socket of its own. With `seat`
    False, on the headless back-end and no X server at all; with `seat`
    True, on the X11 back-end in a window at the top left of the session's
    Xvfb, where xdotool's pointer and keys are the seat's."""

    def __init__(self, seat=False, **kwargs):
        harness.require_tools("weston", "weston-screenshooter")
        harness.require_qt_platform("wayland")
        super().__init__(**kwargs)
        self.seat = seat
        self.socket = f"matice-desk-{os.getpid()}"
        self.shots = os.path.join(self.tmp, "shots")
        os.mkdir(self.shots)

    def _start_x(self):
        if self.seat:
            super()._start_x()
        config = os.path.join(self.tmp, "weston.ini")
        with open(config, "w") as ini:
            ini.write(WESTON_INI)
        width, height = WAYLAND_OUTPUT
        # --debug lets weston-screenshooter in; pixman draws without a GPU and
        # is what makes screenshots work on the headless back-end.
        backend = "x11-backend.so" if self.seat else "headless-backend.so"
        env = dict(self.env)
        if not self.seat:
            env.pop("DISPLAY", None)
        weston = self._spawn("weston", ["weston", f"--backend={backend}", "--use-pixman",
                                        "--debug", f"--socket={self.socket}",
                                        f"--config={config}", f"--width={width}",
                                        f"--height={height}", "--idle-time=0"], env=env)
        socket = os.path.join(self.tmp, self.socket)

        def ready():
            if weston.poll() is not None:
                raise AssertionError(f"weston ended: {self.log('weston')}")
            return os.path.exists(socket) and "weston-desktop-shell" in self.log("weston")

        harness.poll(ready, "weston's socket")
        self.env["WAYLAND_DISPLAY"] = self.socket
        if self.seat:
            self._align_pointers()

    def _align_pointers(self):
        """weston's X11 back-end moves its pointer by the difference between
        one X motion event and the last it saw, and the X pointer starts
        inside weston's window with no event weston saw: weston's pointer
        would lag behind the X pointer by wherever the first move went.
        Going to the far corner of the output and back to its origin pushes
        weston's pointer against the edge, so that from then on both agree."""
        width, height = WAYLAND_OUTPUT
        for x, y in ((width - 1, height - 1), (0, 0)):
            self.run("xdotool", "mousemove", str(x), str(y))
            harness.poll(lambda: self.run("xdotool", "getmouselocation").split()[:2]
                         == [f"x:{x}", f"y:{y}"], f"the pointer to reach ({x}, {y})")

    def _start_bus(self):
        if self.seat:
            super()._start_bus()
            return
        # The bus needs no display; the AT client in this process finds the
        # accessibility bus through it alone.
        self.display = ""
        super()._start_bus()
        del os.environ["DISPLAY"]

    def client_env(self):
        """The environment of a Wayland client: no X display to fall back to."""
        env = dict(self.env)
        env.pop("DISPLAY", None)
        return env

    def program_env(self):
        """The environment of a program built here, on Qt's wayland
        platform, with its stacks unwound fully for the leak check. What
        that platform leaves at exit is suppressed by Qt's own frames
        (tests/support/lsan.supp), which only a full stack reaches. Some of it was
        allocated by a library that is unloaded before the check, Mesa's
        driver as Qt terminates EGL, and on some processors only: its own
        frames are then no longer named, Qt's still are."""
        return dict(self.client_env(), QT_QPA_PLATFORM="wayland",
                    LSAN_OPTIONS=harness.full_stack_leak_options())

    def start(self, program, env=None):
        app_env = dict(self.program_env(), QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        app_env.update(env or {})
        process = self._spawn("matice", [program], env=app_env)
        return WaylandWindow(self, process)

    def request_close(self, window):
        """A test cannot reach the compositor's close request, which
        travels inside the Wayland connection; SIGTERM, which a session
        sends at logout, ends the program the same way."""
        window.process.send_signal(signal.SIGTERM)

    def start_client(self, name, args):
        """Another Wayland client, e.g. one that takes the keyboard focus."""
        return self._spawn(name, args, env=self.client_env())

    def screenshot(self):
        """The whole output, as weston draws it."""
        for old in glob.glob(os.path.join(self.shots, "*.png")):
            os.remove(old)
        try:
            subprocess.run(["weston-screenshooter"], env=self.client_env(), cwd=self.shots,
                           check=True, timeout=harness.DEADLINE, stdout=subprocess.DEVNULL,
                           stderr=subprocess.PIPE)
        except subprocess.TimeoutExpired:
            raise AssertionError(f"weston-screenshooter did not finish within {harness.DEADLINE:.0f} s") from None
        written = glob.glob(os.path.join(self.shots, "*.png"))
        if len(written) != 1:
            raise AssertionError(f"weston-screenshooter wrote {written}")
        ppm = subprocess.run(["convert", written[0], "-depth", "8", "ppm:-"], check=True,
                             stdout=subprocess.PIPE).stdout
        return harness.Image(ppm)


# Wider than weston's pointer, which it draws into screenshots.
POINTER_SIZE = 64


def painted_box(image, background=WAYLAND_BACKGROUND):
    """(left, top, right, bottom), exclusive, of the one window painted on
    the desktop's background; None if there is none. Weston's pointer, which
    lies beside the window as often as on it, is left out: the window's left
    and right edges are those most of the painted rows share, and rows where
    nothing wider than the pointer is painted are not the window's."""
    stride = 3 * image.width
    plain = bytes(background) * image.width
    rows = [image.data[y * stride:(y + 1) * stride] for y in range(image.height)]
    painted = [y for y, row in enumerate(rows) if row != plain]
    if not painted:
        return None

    def plain_prefix(row, reference=plain):
        # Pixels from the left that are background: the longest equal prefix.
        low, high = 0, image.width
        while low < high:
            middle = (low + high + 1) // 2
            if row[:3 * middle] == reference[:3 * middle]:
                low = middle
            else:
                high = middle - 1
        return low

    spans = [(y, plain_prefix(rows[y]), image.width - plain_prefix(rows[y][::-1], plain[::-1]))
             for y in painted]
    wide = [(y, left, right) for y, left, right in spans if right - left > POINTER_SIZE]
    if not wide:
        return None
    (left, right), _ = collections.Counter((l, r) for _, l, r in wide).most_common(1)[0]
    window_rows = [y for y, l, r in wide if l < right and r > left]
    return left, window_rows[0], right, window_rows[-1] + 1


class WaylandWindow(harness.Window):
    """The program's window on weston, found on the output as the one thing
    drawn on the background. The compositor places it; Qt draws its frame
    (the decoration), which Wayland counts as part of the window, so the
    outer size is the frame's. Qt's decoration has equally wide borders left,
    right and at the bottom and the title bar at the top."""

    def __init__(self, session, process):
        self.session = session
        self.process = process
        self.id = None
        self.scale = 1
        self.border = self.title = None
        # Until the shell has drawn the desktop, the whole output is painted.
        self.locate(lambda outer, at: harness.CLIENT_SIZE[0] < outer[0] < WAYLAND_OUTPUT[0])

    def locate(self, condition, what="the window on weston's output"):
        """Finds the frame once condition(outer size, top left corner) holds; call it while no
        other window is on the output."""
        seen = []

        def framed():
            if self.process.poll() is not None:
                raise AssertionError(f"the program ended: {self.session.log('matice')}")
            image = self.session.screenshot()
            box = painted_box(image)
            seen[:] = [image, box]
            if box is None or not condition((box[2] - box[0], box[3] - box[1]), box[:2]):
                return None
            return box

        try:
            left, top, right, bottom = harness.poll(framed, what)
        except AssertionError as error:
            if seen:
                harness.keep_for_inspection(seen[0], what)
            raise AssertionError(f"{error}; last seen painted (left, top, right, bottom) "
                                 f"{seen[1] if seen else None}") from None
        self.outer = (right - left, bottom - top)
        if self.border is None:
            # The first time the client has its designed size.
            self.border = (self.outer[0] - harness.CLIENT_SIZE[0]) // 2
            self.title = self.outer[1] - harness.CLIENT_SIZE[1] - self.border
        self.frame_at = (left, top)
        self.x, self.y = left + self.border, top + self.title
        self.width = self.outer[0] - 2 * self.border
        self.height = self.outer[1] - self.title - self.border

    def screenshot(self):
        return harness.Shot(self, self._window_part(self.session.screenshot()))

    def _window_part(self, image):
        """The client area cut out of the output, so that Shot's coordinates hold."""
        rows = []
        for y in range(self.y, self.y + self.height):
            start = 3 * (y * image.width + self.x)
            rows.append(image.data[start:start + 3 * self.width])
        header = f"P6\n{self.width} {self.height}\n255\n".encode()
        return harness.Image(header + b"".join(rows))

    def pointer_to(self, x, y, *then):
        """Moves the pointer to the output point (x, y), then runs xdotool's
        commands `then` (click 1, mousedown 1, ...). Only on the X11
        back-end, whose window sits at the top left of the X screen. It asks
        the X server where the pointer is until it is there, instead of
        xdotool's --sync, which waits for a motion event that weston's window
        reports only after many seconds."""
        self.session.run("xdotool", "mousemove", str(x), str(y))

        def arrived():
            where = dict(item.split(":") for item in
                         self.session.run("xdotool", "getmouselocation").split()[:2])
            return (int(where["x"]), int(where["y"])) == (x, y)

        harness.poll(arrived, f"the pointer to reach ({x}, {y})")
        if then:
            self.session.run("xdotool", *then)

    def click(self, rect):
        left, top, width, height = rect
        self.pointer_to(*self.device(left + width // 2, top + height // 2), "click", "1")

    def title_bar(self):
        """A point on Qt's title bar, left of the caption: clicking there
        activates the window, and weston's pointer, which it draws into
        screenshots, covers nothing of the client area there."""
        return self.frame_at[0] + 150, self.frame_at[1] + self.title // 2

    def uncovered_title_bar(self, before, after):
        """A point on the title bar, at its middle height, where the output's
        screenshot `after` shows what `before` showed all down the title bar
        and for a pointer's width either side: a window that came in between
        lies elsewhere. Not among the buttons at the right end."""
        left, top = self.frame_at
        same = [all(before.pixel(x, y) == after.pixel(x, y) for y in range(top, top + self.title))
                for x in range(left, left + self.outer[0])]
        for x in range(POINTER_SIZE, self.outer[0] - 2 * POINTER_SIZE):
            if all(same[x - POINTER_SIZE:x + POINTER_SIZE]):
                return left + x, top + self.title // 2
        raise AssertionError("another window covers the whole title bar")

    def pointer_to_title_bar(self, click=False):
        self.pointer_to(*self.title_bar(), *(["click", "1"] if click else []))
