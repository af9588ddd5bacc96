# SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
# SPDX-License-Identifier: GPL-3.0-or-later

"""The window surface's unit test (tests/tst_windowsurface.cpp) on Qt's
wayland platform, under weston's headless back-end: there a whole-window
expose, which Qt sends at every change of focus, must keep what was drawn,
while a resize still erases it.

Usage: test_wayland_surface.py PATH-TO-MATICE (the unit test is found in
the same build tree)"""

import os
import subprocess
import sys
import unittest

import desktops

MATICE = sys.argv[1]
UNIT_TEST = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(MATICE))),
                         "tests", "tst_windowsurface")


class WaylandSurfaceTest(unittest.TestCase):
    def test_unit_test_on_wayland(self):
        with desktops.WaylandSession() as session:
            env = dict(session.client_env(), QT_QPA_PLATFORM="wayland")
            try:
                result = subprocess.run([UNIT_TEST], env=env, stdout=subprocess.PIPE,
                                        stderr=subprocess.STDOUT, timeout=60)
            except subprocess.TimeoutExpired:
                self.fail("tst_windowsurface did not finish within 60 s")
        output = result.stdout.decode(errors="replace")
        self.assertEqual(result.returncode, 0, output)
        self.assertIn("PASS   : TestWindowSurface::wholeWindowExpose()", output)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2, warnings="ignore")
