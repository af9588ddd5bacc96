# SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
# SPDX-License-Identifier: GPL-3.0-or-later

"""The window surface's Wayland branches: its unit test
(tests/unit/tst_windowsurface.cpp) on Qt's wayland platform under weston's
headless back-end, every function and row but the one that needs a seat.
There a whole-window expose, which Qt sends at every change of focus, and a
state event that repeats the window's state must keep what was drawn, while
a resize still erases it. The whole program on Wayland is test_wayland.py's
and test_wayland_seat.py's.

Usage: test_wayland_surface.py PATH-TO-MATICE PATH-TO-TST_WINDOWSURFACE"""

import collections
import os
import re
import subprocess
import sys
import unittest

import desktops
import harness

UNIT_TEST = sys.argv[2]
# The whole unit test, each of its windows opened and painted on Wayland
# under the sanitizers; within CTest's limit of 300 s for the file.
UNIT_TEST_DEADLINE = 4 * harness.DEADLINE
# The one row that needs another window to take the focus, which nothing can
# under the headless back-end, without a seat: it is left out here rather
# than skipped, and test_wayland_seat.py changes the focus on Wayland through
# a seat.
NEEDS_A_SEAT = ("focusChangeKeepsTheDrawing", "another window takes the focus and gives it back")


def functions_to_run():
    """The unit test's functions as QtTest takes them on its command line:
    each one whole, but for the function of NEEDS_A_SEAT, given as its other
    rows. Read from the unit test itself (-datatags, which runs no test), so
    that a function or row added there runs here too."""
    listing = subprocess.run([UNIT_TEST, "-datatags"], env=dict(os.environ,
                             QT_QPA_PLATFORM="offscreen"), stdout=subprocess.PIPE,
                             stderr=subprocess.DEVNULL, check=True, timeout=harness.DEADLINE)
    rows = collections.defaultdict(list)
    for line in listing.stdout.decode().splitlines():
        _, function, *tag = line.split(" ", 2)
        rows[function] += tag
    if NEEDS_A_SEAT[1] not in rows.get(NEEDS_A_SEAT[0], []):
        raise AssertionError(f"tst_windowsurface has no row {NEEDS_A_SEAT}: {dict(rows)}")
    arguments = []
    for function, tags in rows.items():
        if function != NEEDS_A_SEAT[0]:
            arguments.append(function)
        else:
            arguments += [f"{function}:{tag}" for tag in tags if tag != NEEDS_A_SEAT[1]]
    return arguments


class WaylandSurfaceTest(unittest.TestCase):
    def test_unit_test_on_wayland(self):
        functions = functions_to_run()
        with desktops.WaylandSession() as session:
            env = session.program_env()
            try:
                result = subprocess.run([UNIT_TEST, *functions], env=env, stdout=subprocess.PIPE,
                                        stderr=subprocess.STDOUT, timeout=UNIT_TEST_DEADLINE)
            except subprocess.TimeoutExpired:
                self.fail(f"tst_windowsurface did not finish within {UNIT_TEST_DEADLINE:.0f} s")
        output = result.stdout.decode(errors="replace")
        self.assertEqual(result.returncode, 0, output)
        # It ran on Wayland, and all of what it was given ran.
        self.assertIn("on the wayland platform", output)
        self.assertRegex(output, r"\nTotals: \d+ passed, 0 failed, 0 skipped,", output)
        for test in ("wholeWindowExpose()", "stateEvents", "focusChangeKeepsTheDrawing"):
            self.assertRegex(output, rf"PASS   : TestWindowSurface::{re.escape(test)}", output)


if __name__ == "__main__":
    harness.main()
