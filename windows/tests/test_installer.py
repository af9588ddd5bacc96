#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
# SPDX-License-Identifier: GPL-3.0-or-later
"""The installer as a Windows user meets it, on a fresh Wine prefix and an X
server of its own. Over an older installation whose build had a file this one
lacks, a silent install removes that installation first and puts the program
in Program Files, a Start-menu entry and one uninstall key with this version
in place; the installed program answers --version, opens the window "Matice"
with its designed client size, and the four commands clicked as a user would
draw the picture, the chart and its statistics, while the credits line grows
at its place; while it runs, a silent install is refused with status 4; it
ends cleanly with nothing unexplained on its standard error; a silent
uninstall then leaves no file and no key behind. Over a newer installation,
a silent install is refused with status 3 and changes nothing.

The older and newer installations are made here from the same installer
script with another version and a small folder: the upgrade logic is the
script's, whatever the files.

Usage: test_installer.py matice-VERSION-win64-setup.exe installer.nsi matice.ico"""

import os
import pathlib
import re
import subprocess
import sys
import unittest

import winetest
from winetest import harness, views

sys.path.insert(0, os.path.join(winetest.HERE, ".."))
import deploy  # noqa: E402

SETUP, SCRIPT, ICON = sys.argv[1:4]
UNINSTALL = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall"
KEY = UNINSTALL + r"\Matice"
LICENCE = os.path.join(winetest.HERE, "..", "..", "LICENSES", "GPL-3.0-or-later.txt")
# The installer's exit statuses for a refusal (see installer.nsi).
REFUSED_DOWNGRADE = 3
REFUSED_RUNNING = 4
# The size of the matrix when the window opens.
STARTING_SIZE = 4


def files_under(folder):
    """Every file below `folder` but Windows' own folder and the uninstaller's
    copy of itself in the temporary folder, which it cannot delete while it
    runs and leaves, as every NSIS uninstaller does, for Windows to remove at
    the next start (Un.exe in ~nsu*.tmp)."""
    found = set()
    for root, dirs, files in os.walk(folder):
        relative = os.path.relpath(root, folder)
        if relative == ".":
            dirs.remove("windows")
        for name in files:
            path = os.path.join(relative, name)
            if not re.fullmatch(r"users/[^/]+/Temp/~nsu[^/]*\.tmp/Un[^/]*\.exe", path):
                found.add(path)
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


def matice_keys(session):
    """The uninstall keys that name Matice."""
    done = session.wine("wine", "reg", "query", UNINSTALL)
    # reg lists each subkey by its full name (HKEY_LOCAL_MACHINE\...).
    marker = "\\Uninstall\\"
    keys = [UNINSTALL + "\\" + line.strip().rsplit("\\", 1)[1]
            for line in done.stdout.splitlines() if marker.upper() in line.upper()]
    return [key for key in keys
            if (registry_values(session, key) or {}).get("DisplayName") == "Matice"]


def other_installer(session, version, files):
    """An installer of `version` made by the same script from a folder of
    `files` (name: contents), with its uninstall list; returns its path."""
    folder = os.path.join(session.tmp, f"matice-{version}")
    os.makedirs(folder)
    for name, contents in files.items():
        with open(os.path.join(folder, name), "wb") as file:
            file.write(contents)
    uninstall_list = os.path.join(session.tmp, f"uninstall-{version}.nsh")
    deploy.write_uninstall_list(pathlib.Path(folder), uninstall_list)
    setup = os.path.join(session.tmp, f"matice-{version}-setup.exe")
    subprocess.run(["makensis", "-V2", "-INPUTCHARSET", "UTF8", f"-DVERSION={version}",
                    f"-DVERSION_QUAD={version}.0", f"-DDEPLOYED={folder}",
                    f"-DUNINSTALL_LIST={uninstall_list}", f"-DLICENCE={LICENCE}",
                    f"-DICON={ICON}", f"-DOUTFILE={setup}", SCRIPT], check=True)
    return setup


class InstallerTest(unittest.TestCase):
    def test_upgrade_use_uninstall_downgrade(self):
        harness.require_tools("makensis")
        with winetest.WineSession() as session:
            before = files_under(session.drive_c())
            installed = session.drive_c("Program Files", "Matice")
            older = other_installer(session, "0.1.0", {"matice.exe": b"MZ",
                                                       "gone-in-this-version.txt": b"old"})
            session.wine("wine", older, "/S", timeout=300)
            self.assertTrue(os.path.isfile(os.path.join(installed, "gone-in-this-version.txt")))
            self.assertEqual(registry_values(session, KEY)["DisplayVersion"], "0.1.0")

            session.wine("wine", SETUP, "/S", timeout=300)
            self.assertFalse(os.path.exists(os.path.join(installed, "gone-in-this-version.txt")),
                             "the older installation's own file is left")
            self.assertEqual(matice_keys(session), [KEY])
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
            self.assertEqual(values["DisplayVersion"], winetest.VERSION)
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

            self.use_the_window(session, exe, installed)

            session.wine("wine", os.path.join(installed, "uninstall.exe"), "/S")
            # The uninstaller runs from a copy of itself so that it can
            # remove its own file; the first one returns at once. Removing
            # the key is its last step.
            harness.poll(lambda: registry_values(session, KEY) is None,
                         "the uninstaller to remove its key")
            self.assertFalse(os.path.exists(installed), "the program's folder is left")
            self.assertFalse(os.path.exists(shortcut), "the Start-menu entry is left")
            left = []
            try:
                harness.poll(lambda: not left.append(files_under(session.drive_c()) - before)
                             and not left[-1], "the uninstaller to remove every file")
            except AssertionError:
                pass
            self.assertEqual(left[-1], set(), "files left after uninstalling")

            self.downgrade_is_refused(session)

    def downgrade_is_refused(self, session):
        newer = other_installer(session, "99.0.0", {"matice.exe": b"MZ"})
        session.wine("wine", newer, "/S", timeout=300)
        done = session.wine("wine", SETUP, "/S", timeout=300, check=False)
        self.assertEqual(done.returncode, REFUSED_DOWNGRADE)
        self.assertEqual(registry_values(session, KEY)["DisplayVersion"], "99.0.0")
        self.assertEqual(sorted(os.listdir(session.drive_c("Program Files", "Matice"))),
                         ["matice.exe", "uninstall.exe"])

    def use_the_window(self, session, exe, installed):
        window = session.start_windows_program(exe)
        self.assertEqual((window.width, window.height), harness.CLIENT_SIZE)
        window.wait_for(lambda shot: [] if shot.ink((*harness.LABEL5_AT, 40, 13),
                                                     views.background(shot))
                        else ["Label5 is not drawn yet"], "the first paint")
        # The first pass of the credits line, from the window's opening:
        # screenshots until the line is whole, then where it is (the outer
        # size it shows), then that it grew from the left.
        shots = []

        def whole(shot):
            shots.append(shot)
            return [] if winetest.outer_size(shot) else ["the credits line is not whole yet"]

        line = window.wait_for(whole, "the whole credits line")
        size = winetest.outer_size(line)
        print(f"outer size as the credits line shows it: {size[0]} x {size[1]}", flush=True)
        first_seen = [next((n for n, shot in enumerate(shots)
                            if views.credits_inked(shot, size)[k]), None)
                      for k in range(len(views.CREDITS))]
        order = [first_seen[k] for k, char in enumerate(views.CREDITS) if char != " "]
        self.assertEqual(order, sorted(order), "the characters came in out of order")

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

        done = session.wine("wine", SETUP, "/S", timeout=300, check=False)
        self.assertEqual(done.returncode, REFUSED_RUNNING, "an install while Matice runs")
        self.assertIsNone(window.process.poll(), "the running program was ended")
        self.assertTrue(os.path.isfile(os.path.join(installed, "uninstall.exe")))

        stderr = winetest.close_as_user(window)
        self.assertEqual(winetest.unexplained(stderr), [], stderr)


if __name__ == "__main__":
    # The end-to-end tests' own runner: a tool found missing inside a test
    # skips it (or fails it, where every tool must be there) instead of
    # ending the run as an error, and a skip is never counted as a pass.
    harness.main(warnings=None)
