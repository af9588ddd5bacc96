#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
# SPDX-License-Identifier: GPL-3.0-or-later
"""The installer as a Windows user meets it, on a fresh Wine prefix and an X
server of its own: a silent install puts the program in Program Files, a
Start-menu entry and the uninstall key in place; the installed program
answers --version, opens the window "Matice" with its designed client size,
and the four commands clicked as a user would draw the picture, the chart and
its statistics, while the credits line grows at its place; it ends cleanly
with nothing unexplained on its standard error; a silent uninstall then
leaves no file and no key behind.

Usage: test_installer.py matice-VERSION-win64-setup.exe"""

import os
import sys
import unittest

import winetest
from winetest import harness, views

SETUP = sys.argv[1]
KEY = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Matice"
# The size of the matrix when the window opens.
STARTING_SIZE = 4


def files_under(folder):
    """Every file below `folder`, except Windows' own and temporary ones."""
    found = set()
    for root, dirs, files in os.walk(folder):
        relative = os.path.relpath(root, folder)
        dirs[:] = [d for d in dirs if not (relative == "." and d == "windows") and d != "Temp"]
        found.update(os.path.join(relative, name) for name in files)
    return found


def registry_values(session, key):
    """The values of `key` as `reg query` lists them, or None without the key."""
    done = session.wine("wine", "reg", "query", key, check=False)
    if done.returncode != 0:
        return None
    values = {}
    for line in done.stdout.splitlines():
        parts = line.strip().split(None, 2)
        if len(parts) == 3 and parts[1].startswith("REG_"):
            values[parts[0]] = parts[2]
    return values


class InstallerTest(unittest.TestCase):
    def test_install_use_uninstall(self):
        with winetest.WineSession() as session:
            before = files_under(session.drive_c())
            session.wine("wine", SETUP, "/S", timeout=300)

            installed = session.drive_c("Program Files", "Matice")
            exe = os.path.join(installed, "matice.exe")
            for name in ("matice.exe", "uninstall.exe", os.path.join("platforms", "qwindows.dll"),
                         os.path.join("translations", "qtbase_cs.qm")):
                self.assertTrue(os.path.isfile(os.path.join(installed, name)), name)
            shortcut = session.drive_c("ProgramData", "Microsoft", "Windows", "Start Menu",
                                       "Programs", "Matice.lnk")
            self.assertTrue(os.path.isfile(shortcut), "no Start-menu entry")

            values = registry_values(session, KEY)
            self.assertIsNotNone(values, "no uninstall key")
            self.assertEqual(values["DisplayName"], "Matice")
            self.assertEqual(values["DisplayVersion"], "1.0.0")
            self.assertEqual(values["Publisher"], "The Matice developers")
            self.assertEqual(values["DisplayIcon"], r"C:\Program Files\Matice\matice.exe,0")
            self.assertEqual(values["UninstallString"],
                             r'"C:\Program Files\Matice\uninstall.exe"')
            size_kib = sum(os.path.getsize(os.path.join(root, name))
                           for root, _, files in os.walk(installed) for name in files) / 1024
            estimated = int(values["EstimatedSize"], 16)
            self.assertLess(abs(estimated - size_kib), 0.05 * size_kib,
                            f"EstimatedSize {estimated} KiB, installed {size_kib:.0f} KiB")

            version = session.wine("wine", exe, "--version")
            self.assertEqual(version.stdout.splitlines()[0], winetest.VERSION_LINE)
            self.assertEqual(winetest.unexplained(version.stderr), [])

            self.use_the_window(session, exe)

            session.wine("wine", os.path.join(installed, "uninstall.exe"), "/S")
            # The uninstaller runs from a copy of itself so that it can
            # remove its own file; the first one returns at once.
            harness.poll(lambda: not os.path.exists(installed), "the uninstaller to finish")
            self.assertIsNone(registry_values(session, KEY), "the uninstall key is left")
            self.assertFalse(os.path.exists(shortcut), "the Start-menu entry is left")
            session.wine("wineserver", "-w", timeout=120)
            self.assertEqual(files_under(session.drive_c()) - before, set())

    def use_the_window(self, session, exe):
        window = session.start_windows_program(exe)
        self.assertEqual((window.width, window.height), harness.CLIENT_SIZE)
        window.wait_for(lambda shot: [] if shot.ink((*harness.LABEL5_AT, 40, 13),
                                                     views.background(shot))
                        else ["Label5 is not drawn yet"], "the first paint")
        window.click(harness.BUTTON1)
        window.wait_for(views.blank_picture_problems, "the fill's white framed picture")
        window.click(harness.BUTTON2)
        window.click(harness.BUTTON3)
        window.click(harness.BUTTON4)
        # The product is read from the bars' heights, and everything else on
        # the chart is checked pixel by pixel against it.
        shot = window.wait_for(
            lambda shot: views.chart_problems(shot, winetest.chart_heights(shot, STARTING_SIZE))
            + [f"Label{i + 1} is not drawn" for i, ink in enumerate(views.statistics_ink(shot))
               if not ink], "the chart and its statistics")
        harness.keep_for_inspection(shot.image, "windows installed chart")

        first_seen = [None] * len(views.CREDITS)
        shots = []

        def whole_line(shot):
            shots.append(shot)
            for k, inked in enumerate(views.credits_inked(shot)):
                if inked and first_seen[k] is None:
                    first_seen[k] = len(shots)
            return views.credits_problems(shot)

        window.wait_for(whole_line, "the whole credits line")
        order = [first_seen[k] for k, char in enumerate(views.CREDITS) if char != " "]
        self.assertEqual(order, sorted(order), "the characters came in out of order")
        stderr = winetest.close_as_user(window)
        self.assertEqual(winetest.unexplained(stderr), [], stderr)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
