# SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
# SPDX-License-Identifier: GPL-3.0-or-later

"""Started where there is no display, the program says so in one line on
standard error and ends with a failure status: no multi-line report, no
abort, no crash dump. Where the display is there but the toolkit fails to
start for another reason, it says nothing about a display and passes on the
toolkit's own words, also with a failure status and no abort. The unreachable display is a socket path in an empty
folder of the test's own, which no X server can hold, unlike a display number
that a test running alongside may take at any moment.

Usage: test_nodisplay.py PATH-TO-MATICE"""

import os
import subprocess
import sys
import tempfile
import unittest

import harness

MATICE = sys.argv[1]


class NoDisplayTest(unittest.TestCase):
    def run_without_display(self, runtime, **display):
        env = {name: value for name, value in os.environ.items()
               if name not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM",
                               "DBUS_SESSION_BUS_ADDRESS")}
        env.update(display, XDG_RUNTIME_DIR=runtime)
        return subprocess.run([MATICE], env=env, stdin=subprocess.DEVNULL,
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=harness.DEADLINE)

    def test_one_line_and_a_failure_status(self):
        with tempfile.TemporaryDirectory() as runtime:
            unreachable = os.path.join(runtime, "X0")
            cases = [
                ("nothing set", {},
                 "matice: no display found: DISPLAY and WAYLAND_DISPLAY are not set"),
                ("unreachable", {"DISPLAY": unreachable},
                 f"matice: no display found: cannot open DISPLAY={unreachable}"),
            ]
            for name, display, line in cases:
                with self.subTest(name):
                    result = self.run_without_display(runtime, **display)
                    # A negative status would mean a signal, the abort among them.
                    self.assertEqual(result.returncode, 1,
                                     result.stderr.decode(errors="replace"))
                    self.assertEqual(result.stderr.decode(), line + "\n")
                    self.assertEqual(result.stdout, b"")

    def test_other_failures_in_the_toolkits_words(self):
        with harness.Session() as session:
            env = dict(session.env, QT_QPA_PLATFORM="bogus")
            result = subprocess.run([MATICE], env=env, stdin=subprocess.DEVNULL,
                                    stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=harness.DEADLINE)
        errors = result.stderr.decode(errors="replace")
        self.assertEqual(result.returncode, 1, errors)
        self.assertNotIn("no display", errors)
        self.assertIn('Could not find the Qt platform plugin "bogus"', errors)
        self.assertIn("no Qt platform plugin could be initialized", errors)


if __name__ == "__main__":
    harness.main(warnings=None)
