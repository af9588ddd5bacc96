# SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
# SPDX-License-Identifier: GPL-3.0-or-later
"""The ways a Windows user meets matice.exe's --help and --version, for the
tests that run it under Wine (winetest.WineSession): redirected to a file;
run by `cmd /c` in a terminal, where the text reaches that console; and
started through cmd's `start`, with no console and nothing redirected, as
from Explorer, where the program shows a message box "Matice", read by the
tests' helper dialogtext.exe as a user reads it and closed with Enter.
The same three ways with an argument the program ignores, such as a file
dropped onto it in Explorer: the line naming it goes to the file or the
console, and the window opens, with no message box before it or beside it.

Wine hands a program with a window started from a console that console's
handles, so there the text takes the same way as a redirection; the
program's attaching to its parent's console runs only on real Windows."""

import fcntl
import os
import pty
import re
import select
import struct
import subprocess
import termios
import threading
import time

import winetest
from winetest import harness

# The first line of each answer.
FIRST_LINES = {"--version": winetest.VERSION_LINE, "--help": "Usage: matice [options]"}

# A file dropped onto matice.exe in Explorer, as Windows passes it, and the
# line the program writes before its window opens.
DROPPED_FILE = r"C:\users\jana\Desktop\matice 2x2.txt"
IGNORED_LINE = f"matice: unexpected argument '{DROPPED_FILE}', ignored; see 'matice --help'"


def windows_path(path):
    """A Unix path as Windows programs name it: on Wine's drive Z:, the root."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def console_text(raw):
    """What a terminal shows of Wine's console output: its cursor moves to
    the right are blanks, its other control sequences nothing."""
    text = raw.decode(errors="replace")
    text = re.sub(r"\x1b\[(\d*)C", lambda move: " " * int(move.group(1) or 1), text)
    text = re.sub(r"\x1b\[[0-9;?]*[A-Za-z]|\x1b\][^\x07]*\x07", "", text)
    return "\n".join(line.rstrip() for line in text.replace("\r", "").split("\n"))


def windows_named(session, name):
    """The ids of the visible X windows called `name`; none is no error."""
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{name}$"],
                           env=session.env, stdout=subprocess.PIPE,
                           stderr=subprocess.DEVNULL, timeout=harness.DEADLINE)
    return found.stdout.decode().split()


def redirected_to_a_file(session, exe, option):
    path = os.path.join(session.tmp, "answer.txt")
    with open(path, "wb") as file:
        subprocess.run([winetest.WINE, exe, option], env=session.env,
                       stdin=subprocess.DEVNULL, stdout=file, stderr=subprocess.PIPE,
                       timeout=harness.DEADLINE, check=True)
    with open(path, "rb") as file:
        return file.read().decode().replace("\r\n", "\n")


def in_a_console(session, exe, *args, while_open=None):
    """What a terminal running `wine cmd /c matice ARGS` shows, wide enough
    that no line wraps; fails unless cmd ends with status 0. Where the
    program opens its window, while_open(window id) is called once it shows
    and must close it; cmd waits for the program meanwhile."""
    main, terminal = pty.openpty()
    fcntl.ioctl(terminal, termios.TIOCSWINSZ, struct.pack("HHHH", 50, 250, 0, 0))
    try:
        process = subprocess.Popen([winetest.WINE, "cmd", "/c", windows_path(exe), *args],
                                   env=session.env, stdin=terminal, stdout=terminal,
                                   stderr=terminal)
    finally:
        os.close(terminal)
    shown = bytearray()
    # Read all along, so that a program with a window never waits for room
    # on the terminal while the test waits for its window.
    reader = threading.Thread(target=read_terminal, args=(main, process, shown))
    reader.start()
    def window():
        if process.poll() is not None:
            raise AssertionError(f"cmd /c matice {' '.join(args)} ended with "
                                 f"{process.returncode} before the window showed:\n"
                                 f"{console_text(bytes(shown))}")
        return windows_named(session, "Matice")

    try:
        if while_open is not None:
            while_open(harness.poll(window, "the window 'Matice'")[0])
        status = process.wait(timeout=harness.DEADLINE)
    finally:
        if process.poll() is None:  # only where a check above failed
            process.kill()
            process.wait()
        reader.join()
        os.close(main)
    if status != 0:
        raise AssertionError(f"cmd /c matice {' '.join(args)} ended with {status}")
    return console_text(bytes(shown))


def read_terminal(main, process, shown):
    """Adds what the terminal `main` shows to `shown` until its last writer
    has gone, or the process has ended and nothing more comes, or the deadline."""
    end = time.monotonic() + harness.DEADLINE
    while time.monotonic() < end:
        ready, _, _ = select.select([main], [], [], 1)
        if not ready:
            if process.poll() is not None:
                return
            continue
        try:
            data = os.read(main, 65536)
        except OSError:  # the terminal's last writer has gone
            return
        if not data:
            return
        shown += data


def in_a_message_box(session, exe, dialog_text, option):
    """The text of the message box the program shows when it has nowhere to
    write; it is closed with Enter, and the program must then end with 0."""
    # start's first quoted argument is the title; Wine quotes the empty one.
    started = subprocess.Popen([winetest.WINE, "cmd", "/c", "start", "/wait", "",
                                windows_path(exe), option], env=session.env,
                               stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    read = session.wine("wine", dialog_text, "Matice")
    text = read.stdout.replace("\r\n", "\n").rstrip("\n")
    box = harness.poll(lambda: windows_named(session, "Matice"), "the message box")[0]
    session.run("xdotool", "windowfocus", "--sync", box, "key", "Return")
    status = started.wait(timeout=harness.DEADLINE)
    if status != 0:
        raise AssertionError(f"the program ended with {status} when its message box was closed")
    return text


def close_with_alt_f4(session, window):
    session.run("xdotool", "windowfocus", "--sync", window, "key", "alt+F4")


def only_window(session, window):
    """Fails unless `window` is the one window "Matice" on the display and
    the program's window with its designed client size, not a message box."""
    found = windows_named(session, "Matice")
    if found != [window.id]:
        raise AssertionError(f"windows 'Matice' on the display: {found}, not the program's "
                             f"{window.id} alone")
    if (window.width, window.height) != harness.CLIENT_SIZE:
        raise AssertionError(f"the window 'Matice' is {window.width} x {window.height}")


def ignored_without_a_console(session, exe, argument):
    """Starts the program through cmd's `start` with `argument`, as Explorer
    starts it with a file dropped onto it: with no console and nothing to
    write to. A message box would come before the window and hold it back
    until closed; the window must show at once, alone, and close with status
    0."""
    process = session._spawn("matice", [winetest.WINE, "cmd", "/c", "start", "/wait", "",
                                        windows_path(exe), argument])
    window = harness.Window(session, process)
    only_window(session, window)
    winetest.close_as_user(window)
