# SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
# SPDX-License-Identifier: GPL-3.0-or-later
"""The ways a Windows user meets matice.exe's --help and --version, for the
tests that run it under Wine (winetest.WineSession): redirected to a file;
run by `cmd /c` in a terminal, where the text reaches that console; and
started through cmd's `start`, with no console and nothing redirected, as
from Explorer, where the program shows a message box "Matice", read by the
tests' helper dialogtext.exe as a user reads it and closed with Enter.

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
import time

import winetest
from winetest import harness

# The first line of each answer.
FIRST_LINES = {"--version": winetest.VERSION_LINE, "--help": "Usage: matice [options]"}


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


def in_a_console(session, exe, option):
    """What a terminal running `wine cmd /c matice OPTION` shows, wide enough
    that no line wraps; fails unless cmd ends with status 0."""
    main, terminal = pty.openpty()
    fcntl.ioctl(terminal, termios.TIOCSWINSZ, struct.pack("HHHH", 50, 250, 0, 0))
    try:
        process = subprocess.Popen([winetest.WINE, "cmd", "/c", windows_path(exe), option],
                                   env=session.env, stdin=terminal, stdout=terminal,
                                   stderr=terminal)
    finally:
        os.close(terminal)
    shown = b""
    end = time.monotonic() + harness.DEADLINE
    try:
        while time.monotonic() < end:
            ready, _, _ = select.select([main], [], [], 1)
            if not ready:
                if process.poll() is not None:
                    break
                continue
            try:
                data = os.read(main, 65536)
            except OSError:  # the terminal's last writer has gone
                break
            if not data:
                break
            shown += data
        status = process.wait(timeout=harness.DEADLINE)
    finally:
        os.close(main)
    if status != 0:
        raise AssertionError(f"cmd /c matice {option} ended with {status}")
    return console_text(shown)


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
