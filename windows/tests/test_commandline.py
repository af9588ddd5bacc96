#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
# SPDX-License-Identifier: GPL-3.0-or-later
"""--version and --help on each way a Windows user meets them, under Wine on
a fresh prefix and an X server of its own: redirected to a file; from a
console (cmd /c in a terminal: the text reaches that console); and with
neither, started as Explorer starts it (cmd's start, no console and nothing
redirected): a message box "Matice" with the text, read as a user reads it,
closed with Enter, after which the program ends with status 0. Each path
gives the same text, the one redirected to a file, whose first line is the
expected one.

Usage: test_commandline.py matice.exe dialogtext.exe"""

import fcntl
import os
import pty
import re
import select
import struct
import subprocess
import sys
import termios
import time
import unittest

import winetest
from winetest import harness

EXE, DIALOG_TEXT = sys.argv[1:3]
FIRST_LINES = {"--version": winetest.VERSION_LINE, "--help": "Usage: matice [options]"}
# The program as cmd names it: on Wine's drive Z:, which is the Unix root.
WINDOWS_EXE = "Z:" + os.path.abspath(EXE).replace("/", "\\")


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


class CommandLineTest(unittest.TestCase):
    def test_every_path(self):
        with winetest.WineSession() as session:
            for option, first_line in FIRST_LINES.items():
                with self.subTest(option=option):
                    expected = self.redirected_to_a_file(session, option)
                    self.assertEqual(expected.splitlines()[0], first_line)
                    self.assertIn(expected.rstrip("\n"), self.in_a_console(session, option))
                    self.assertEqual(self.in_a_message_box(session, option),
                                     expected.rstrip("\n"))

    def redirected_to_a_file(self, session, option):
        path = os.path.join(session.tmp, "answer.txt")
        with open(path, "wb") as file:
            subprocess.run([winetest.WINE, EXE, option], env=session.env,
                           stdin=subprocess.DEVNULL, stdout=file, stderr=subprocess.PIPE,
                           timeout=harness.DEADLINE, check=True)
        with open(path, "rb") as file:
            return file.read().decode().replace("\r\n", "\n")

    def in_a_console(self, session, option):
        """What a terminal running `wine cmd /c matice OPTION` shows, wide
        enough that no line wraps."""
        main, terminal = pty.openpty()
        fcntl.ioctl(terminal, termios.TIOCSWINSZ, struct.pack("HHHH", 50, 250, 0, 0))
        try:
            process = subprocess.Popen([winetest.WINE, "cmd", "/c", WINDOWS_EXE, option],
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
            self.assertEqual(process.wait(timeout=harness.DEADLINE), 0)
        finally:
            os.close(main)
        return console_text(shown)

    def in_a_message_box(self, session, option):
        """The text of the message box the program shows when it has nowhere
        to write; it is closed with Enter, and the program must then end."""
        # start's first quoted argument is the title; Wine quotes the empty one.
        started = subprocess.Popen([winetest.WINE, "cmd", "/c", "start", "/wait", "",
                                    WINDOWS_EXE, option], env=session.env,
                                   stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        read = session.wine("wine", DIALOG_TEXT, "Matice")
        text = read.stdout.replace("\r\n", "\n").rstrip("\n")
        box = harness.poll(lambda: windows_named(session, "Matice"), "the message box")[0]
        session.run("xdotool", "windowfocus", "--sync", box, "key", "Return")
        self.assertEqual(started.wait(timeout=harness.DEADLINE), 0,
                         "the program did not end when its message box was closed")
        return text


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
