# SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
# SPDX-License-Identifier: GPL-3.0-or-later

"""The leak check the Wayland tests run their programs under, on a window
that leaks one block of its own as it first paints (leakingwindow.cpp), on
weston's headless back-end: at exit LeakSanitizer reports that block, from
the paint, and nothing else. What the toolkit leaves behind on Wayland stays
suppressed, whether or not the library that allocated it is still loaded by
then, and nothing the program leaks is hidden among it.

Usage: test_wayland_leakcheck.py PATH-TO-MATICE PATH-TO-LEAKINGWINDOW"""

import re
import subprocess
import sys
import unittest

import desktops
import harness

LEAKING_WINDOW = sys.argv[2]
# leakingwindow.cpp's LeakSize.
LEAK_SIZE = 4099


class WaylandLeakCheckTest(unittest.TestCase):
    def test_only_the_programs_own_leak_is_reported(self):
        with desktops.WaylandSession() as session:
            try:
                result = subprocess.run([LEAKING_WINDOW], env=session.program_env(),
                                        stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                        timeout=harness.DEADLINE)
            except subprocess.TimeoutExpired:
                self.fail(f"leakingwindow did not end within {harness.DEADLINE:.0f} s")
        output = result.stdout.decode(errors="replace")
        reports = re.split(r"^(?=(?:Direct|Indirect) leak of )", output, flags=re.M)[1:]
        self.assertEqual([re.match(r"\w+ leak of \d+ byte\(s\) in \d+", r).group()
                          for r in reports], [f"Direct leak of {LEAK_SIZE} byte(s) in 1"], output)
        self.assertRegex(reports[0], r"#1 0x[0-9a-f]+ in paintEvent \S*leakingwindow\.cpp:", output)
        self.assertNotEqual(result.returncode, 0, output)


if __name__ == "__main__":
    harness.main()
