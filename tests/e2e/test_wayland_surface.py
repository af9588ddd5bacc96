# SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
# SPDX-License-Identifier: GPL-3.0-or-later

"""The window surface's Wayland branches: its unit test
(tests/tst_windowsurface.cpp) on Qt's wayland platform under weston's
headless back-end. There a whole-window expose, which Qt sends at every
change of focus, and a state event that repeats the window's state must
keep what was drawn, while a resize still erases it. The whole program on
Wayland is test_wayland.py's and test_wayland_seat.py's.

Usage: test_wayland_surface.py PATH-TO-MATICE PATH-TO-TST_WINDOWSURFACE"""

import subprocess
import sys
import unittest

import desktops
import harness

UNIT_TEST = sys.argv[2]
# The whole unit test, each of its windows opened and painted on Wayland
# under the sanitizers; within CTest's limit of 300 s for the file.
UNIT_TEST_DEADLINE = 4 * harness.DEADLINE
# The unit test skips this row where no seat can take the focus: its skip
# message is the sign that it really ran on Wayland.
NO_SEAT = "weston's headless back-end has no seat"


class WaylandSurfaceTest(unittest.TestCase):
    def test_unit_test_on_wayland(self):
        with desktops.WaylandSession() as session:
            env = session.program_env()
            try:
                result = subprocess.run([UNIT_TEST], env=env, stdout=subprocess.PIPE,
                                        stderr=subprocess.STDOUT, timeout=UNIT_TEST_DEADLINE)
            except subprocess.TimeoutExpired:
                self.fail(f"tst_windowsurface did not finish within {UNIT_TEST_DEADLINE:.0f} s")
        output = result.stdout.decode(errors="replace")
        self.assertEqual(result.returncode, 0, output)
        self.assertIn(NO_SEAT, output)
        for test in ("wholeWindowExpose()", "stateEvents()"):
            self.assertRegex(output, rf"PASS   : TestWindowSurface::{test}", output)


if __name__ == "__main__":
    harness.main()
