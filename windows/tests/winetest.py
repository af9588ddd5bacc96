# SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
# SPDX-License-Identifier: GPL-3.0-or-later
"""What the Windows end-to-end tests share: the Linux tests' X session
(tests/e2e/harness.py) with a fresh Wine prefix of its own, the program
started under Wine on it, and the reading of its window and its messages.

Everything lives in the session's private folder: the prefix, and the HOME
and XDG folders that Wine would otherwise link into or write menu entries to.
Leaving the session shuts the prefix's Wine server down first."""

import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "e2e"))

import harness  # noqa: E402
import views  # noqa: E402

# The project's version, as CMake's project() sets it and passes it on.
VERSION = os.environ["MATICE_VERSION"]
# The first line of the answer to --version.
VERSION_LINE = f"matice {VERSION}"

# Wine's loader, started the one way every script here starts it.
WINE = os.path.join(HERE, "..", "wine")

# The program's messages under Wine that are expected, each with why; any
# other line on its standard error fails the test. All are Wine's notes
# ("fixme") on Windows functions that Qt's windows platform calls and that
# Wine 8 implements only in part; none reports a fault of the program.
EXPLAINED = [
    (r"fixme:win:(Un)?[Rr]egisterPowerSettingNotification ",
     "Qt asks to hear of display power changes; Wine has only a stub"),
    (r"fixme:system:QueryDisplayConfig ",
     "Qt reads the screens' names and refresh rates; Wine answers in part"),
    (r"fixme:d3d:wined3d_guess_card No card selector available",
     "Qt asks Direct3D which graphics card there is; Wine's Direct3D on "
     "Mesa's software renderer (llvmpipe, under Xvfb) cannot name one"),
    (r"fixme:ntdll:NtQuerySystemInformation info_class SYSTEM_PERFORMANCE_INFORMATION$",
     "a system performance query during start-up that Wine does not answer"),
    (r"fixme:system:EnableNonClientDpiScaling ",
     "Qt asks Windows to scale the window frame with the DPI; a stub in Wine"),
    (r"fixme:dwmapi:DwmSetWindowAttribute ",
     "Qt sets the frame's dark or light mode through the desktop window "
     "manager, which Wine does not have"),
    (r"fixme:win:IsTouchWindow ",
     "Qt checks whether the window takes touch input; a stub in Wine"),
    (r"fixme:imm:(ImeSetActiveContext|ImmReleaseContext) ",
     "input-method context switches as the window gains and loses focus; "
     "stubs in Wine"),
    (r"fixme:event:wait_for_withdrawn_state window .* wait timed out$",
     "Wine's X11 driver waits for the window to be withdrawn on closing, "
     "which without a window manager nobody confirms"),
]


def unexplained(stderr):
    """The lines of `stderr` that no entry of EXPLAINED accounts for."""
    return [line for line in stderr.splitlines()
            if line.strip() and not any(re.search(pattern, line) for pattern, _ in EXPLAINED)]


class WineSession(harness.Session):
    """An X server, a session bus and a fresh Wine prefix."""

    def __init__(self):
        harness.require_tools("wine", "wineboot", "wineserver")
        super().__init__(screen="1280x1024x24")
        self.prefix = os.path.join(self.tmp, "prefix")
        home = os.path.join(self.tmp, "home")
        os.makedirs(home)
        self.env.update(WINEPREFIX=self.prefix, HOME=home,
                        XDG_DATA_HOME=os.path.join(home, "data"),
                        XDG_CONFIG_HOME=os.path.join(home, "config"),
                        XDG_CACHE_HOME=os.path.join(home, "cache"),
                        # No desktop menu entries, no offer to fetch Mono or Gecko.
                        WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=;mshtml=")
        for name in ("WINEDEBUG", "WINEPATH", "WINEARCH", "WINELOADER", "WINESERVER"):
            self.env.pop(name, None)

    def __enter__(self):
        super().__enter__()
        try:
            self.wine("wine", "wineboot", "--init", timeout=180)
            self.wine("wineserver", "-w", timeout=180)
            # The session is running before the program starts, as on a
            # desktop: its server and services (started by the first program
            # and then kept) write their own start-up messages elsewhere.
            for command in (["wineserver", "-p"], [WINE, "cmd", "/c", "exit"]):
                subprocess.run(command, env=self.env, stdin=subprocess.DEVNULL,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                               timeout=180, check=True)
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def __exit__(self, *exc):
        subprocess.run(["wineserver", "-k"], env=self.env, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=60)
        return super().__exit__(*exc)

    def wine(self, *args, timeout=harness.DEADLINE, check=True):
        """Runs a Wine command to its end ("wine" standing for Wine's
        loader); returns it with text output."""
        args = [WINE if arg == "wine" and i == 0 else arg for i, arg in enumerate(args)]
        done = subprocess.run(list(args), env=self.env, stdin=subprocess.DEVNULL,
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                              timeout=timeout)
        done.stdout = done.stdout.decode(errors="replace")
        done.stderr = done.stderr.decode(errors="replace")
        if check and done.returncode != 0:
            raise AssertionError(f"{' '.join(args)} ended with {done.returncode}:\n"
                                 f"{done.stdout}{done.stderr}")
        return done

    def drive_c(self, *parts):
        return os.path.join(self.prefix, "drive_c", *parts)

    def start_windows_program(self, exe, *args):
        """Starts `exe` (a Unix path) under Wine with `args`; returns its
        window once shown."""
        process = self._spawn("matice", [WINE, exe, *args])
        return harness.Window(self, process)


def close_as_user(window):
    """Closes the window with Alt+F4 and returns what the program wrote on
    its standard error; fails unless it ends by itself with status 0."""
    window.key("alt+F4")
    try:
        status = window.process.wait(timeout=harness.DEADLINE)
    except subprocess.TimeoutExpired:
        raise AssertionError("the program did not end after Alt+F4") from None
    output = window.session.log("matice")
    if status != 0:
        raise AssertionError(f"the program ended with status {status}:\n{output}")
    return output


def chart_heights(shot, size):
    """The product as the chart shows it: the height of each of the size x
    size bars (bar k = size * column + row), read from the picture. A bar
    that reaches the top is at least 181 high; every such value draws the same."""
    pixels = views.image_pixels(shot)
    values = {}
    for k in range(size * size):
        inner = views.ORIGIN_X + views.BAR_PITCH * k + 1
        y = views.ORIGIN_Y - 1
        while y >= 0 and pixels[y][inner] == views.BLUE:
            y -= 1
        if y < 0:
            values[k] = views.ORIGIN_Y + 1
        elif y == views.ORIGIN_Y - 1 and pixels[y][inner] != views.BLACK:
            values[k] = 0  # nothing above the axis
        else:
            # The top outline's row; a wrong colour there fails the chart check.
            values[k] = views.ORIGIN_Y - y
    return [[values[size * column + row] for column in range(size)] for row in range(size)]


def outer_size(shot):
    """The window's outer size, frame included, as the credits line shows
    it: the line's place follows the outer size, and under Wine with no
    window manager the X window is only the client area while Windows adds
    its own frame. Returns the size, of those a frame can add (up to 40
    pixels across and 80 down), at which the whole line is where it belongs
    and nothing is drawn in its blanks, or None."""
    def first_character_fits(size):
        slot = views.credits_slots(shot, size)[0]
        return bool(shot.ink(slot, views.background(shot)))
    for height in range(harness.CLIENT_SIZE[1], harness.CLIENT_SIZE[1] + 80):
        for width in range(harness.CLIENT_SIZE[0], harness.CLIENT_SIZE[0] + 40):
            size = (width, height)
            if first_character_fits(size) and not views.credits_problems(shot, size):
                return size
    return None
