"""Started where there is no display, the program says so in one line on
standard error and ends with a failure status: no multi-line report, no
abort, no crash dump. An unreachable display is one of the numbers 91 to 95,
which belong to these tests, with no server on it.

Usage: test_nodisplay.py PATH-TO-MATICE"""

import os
import subprocess
import sys
import tempfile
import unittest

import harness

MATICE = sys.argv[1]


def unused_display():
    """A display number of ours that no server holds: an X server makes both
    its lock file and its socket when it starts."""
    for number in reversed(harness.DISPLAYS):
        if not (os.path.exists(f"/tmp/.X{number}-lock")
                or os.path.exists(f"/tmp/.X11-unix/X{number}")):
            return f":{number}"
    raise AssertionError("every display number of the tests is in use")


class NoDisplayTest(unittest.TestCase):
    def run_without_display(self, **display):
        env = {name: value for name, value in os.environ.items()
               if name not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM",
                               "DBUS_SESSION_BUS_ADDRESS")}
        with tempfile.TemporaryDirectory() as runtime:
            env.update(display, XDG_RUNTIME_DIR=runtime)
            return subprocess.run([MATICE], env=env, stdin=subprocess.DEVNULL,
                                  stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=60)

    def test_one_line_and_a_failure_status(self):
        unreachable = unused_display()
        cases = [
            ("nothing set", {},
             "matice: no display found: DISPLAY and WAYLAND_DISPLAY are not set"),
            ("unreachable", {"DISPLAY": unreachable},
             f"matice: no display found: cannot open DISPLAY={unreachable}"),
        ]
        for name, display, line in cases:
            with self.subTest(name):
                result = self.run_without_display(**display)
                # A negative status would mean a signal, the abort among them.
                self.assertEqual(result.returncode, 1, result.stderr.decode(errors="replace"))
                self.assertEqual(result.stderr.decode(), line + "\n")
                self.assertEqual(result.stdout, b"")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
