#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
# SPDX-License-Identifier: GPL-3.0-or-later
"""The zip a Windows user downloads, unpacked on a Wine prefix that has
nothing else (no Qt, no MinGW runtime on its PATH): the program answers
--version and --help on each way a Windows user meets them (commandpaths.py:
into a file, into a console, in a message box), the same text each way,
opens its window with the designed client size and draws it, and ends
cleanly when closed, with nothing unexplained on its standard error. Given a
file dropped onto it, it names the file in one line on each of those ways
that has somewhere to write, shows no message box on the one that has not,
and opens its window all the same.

Usage: test_zip.py matice-VERSION-win64.zip dialogtext.exe"""

import os
import sys
import unittest
import zipfile

import commandpaths
import winetest
from winetest import harness

ZIP, DIALOG_TEXT = sys.argv[1:3]


class ZipTest(unittest.TestCase):
    def test_unpacked_folder_runs(self):
        with winetest.WineSession() as session:
            unpacked = os.path.join(session.tmp, "unpacked")
            with zipfile.ZipFile(ZIP) as archive:
                archive.extractall(unpacked)
            (folder,) = os.listdir(unpacked)
            exe = os.path.join(unpacked, folder, "matice.exe")
            self.assertTrue(os.path.isfile(os.path.join(unpacked, folder, "platforms",
                                                        "qwindows.dll")))

            version = session.wine("wine", exe, "--version")
            self.assertEqual(version.stdout.splitlines()[0], winetest.VERSION_LINE)
            self.assertEqual(winetest.unexplained(version.stderr), [])
            for option, first_line in commandpaths.FIRST_LINES.items():
                with self.subTest(option=option):
                    expected = commandpaths.redirected_to_a_file(session, exe, option)
                    self.assertEqual(expected.splitlines()[0], first_line)
                    self.assertIn(expected.rstrip("\n"),
                                  commandpaths.in_a_console(session, exe, option))
                    self.assertEqual(
                        commandpaths.in_a_message_box(session, exe, DIALOG_TEXT, option),
                        expected.rstrip("\n"))

            window = session.start_windows_program(exe)
            self.assertEqual((window.width, window.height), harness.CLIENT_SIZE)
            window.wait_for(lambda shot: [] if shot.ink((*harness.LABEL5_AT, 40, 13),
                                                         winetest.views.background(shot))
                            else ["Label5 is not drawn yet"], "the first paint")
            stderr = winetest.close_as_user(window)
            self.assertEqual(winetest.unexplained(stderr), [], stderr)

            # Last, so that a message box left open by a failure here cannot
            # stand in for the window above.
            with self.subTest("a dropped file, redirected"):
                window = session.start_windows_program(exe, commandpaths.DROPPED_FILE)
                self.assertEqual((window.width, window.height), harness.CLIENT_SIZE)
                self.assertEqual(winetest.unexplained(winetest.close_as_user(window)),
                                 [commandpaths.IGNORED_LINE])
            with self.subTest("a dropped file, in a console"):
                shown = commandpaths.in_a_console(
                    session, exe, commandpaths.DROPPED_FILE,
                    while_open=lambda window: commandpaths.close_with_alt_f4(session, window))
                # Wine's and Qt's own notes follow it there.
                self.assertEqual(shown.splitlines()[0], commandpaths.IGNORED_LINE, shown)
                self.assertEqual(shown.count(commandpaths.IGNORED_LINE), 1, shown)
            with self.subTest("a dropped file, without a console"):
                commandpaths.ignored_without_a_console(session, exe, commandpaths.DROPPED_FILE)


if __name__ == "__main__":
    # The end-to-end tests' own runner: a tool found missing inside a test
    # skips it (or fails it, where every tool must be there) instead of
    # ending the run as an error, and a skip is never counted as a pass.
    harness.main(warnings=None)
