# SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
# SPDX-License-Identifier: GPL-3.0-or-later

"""The command line, with no display at all and with a working X server:
--help and --version answer on standard output and end with status 0
without opening a window; anything the program does not take (a file
dropped onto it, an unknown option) is named in one line on standard error
and the window opens all the same; and Qt's standard options still reach the
toolkit.

Usage: test_commandline.py PATH-TO-MATICE"""

import os
import re
import subprocess
import sys
import tempfile
import unittest

import harness

MATICE = sys.argv[1]
SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")


def project_version():
    with open(os.path.join(SOURCE, "CMakeLists.txt")) as cmake:
        return re.search(r"project\(Matice VERSION (\S+)", cmake.read()).group(1)


VERSION_TEXT = (
    f"matice {project_version()}\n"
    "Copyright (C) 2026 The Matice developers\n"
    "License GPL-3.0-or-later: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n"
)

# (arguments, exit status, standard output, standard error) through the real
# program: the answer, whatever else the line holds. tst_commandline holds
# the whole table of what the command line answers.
ANSWERS = [
    (["--version"], 0, VERSION_TEXT, ""),
    (["/tmp/matice.txt", "--version", "--bogus"], 0, VERSION_TEXT, ""),
]

# (arguments, the one line on standard error) for command lines after which
# the window opens: one of each kind of thing the program ignores.
IGNORED = [
    (["/tmp/matice.txt"],
     "matice: unexpected argument '/tmp/matice.txt', ignored; see 'matice --help'\n"),
    (["--bogus"], "matice: unknown option '--bogus', ignored; see 'matice --help'\n"),
    (["-platform"], "matice: missing value after '-platform', ignored; see 'matice --help'\n"),
]

HELP_OPTIONS = ["-h, --help", "-v, --version", "-platform <name>", "-style <name>", "-reverse",
                "-display <name>", "-qwindowgeometry <geometry>", "-stylesheet <file>"]


class CommandLineTest(unittest.TestCase):
    def run_matice(self, args, env):
        return subprocess.run([MATICE, *args], env=env, stdin=subprocess.DEVNULL,
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=harness.DEADLINE)

    def check_answers(self, env):
        for args, status, out, err in ANSWERS:
            with self.subTest(args=args):
                result = self.run_matice(args, env)
                self.assertEqual((result.returncode, result.stdout.decode(),
                                  result.stderr.decode()), (status, out, err))
        for args in (["--help"],):
            with self.subTest(args=args):
                result = self.run_matice(args, env)
                self.assertEqual((result.returncode, result.stderr), (0, b""))
                text = result.stdout.decode()
                self.assertTrue(text.startswith("Usage: matice [options]\n"), text)
                options = [line.split("  ")[1] for line in text.splitlines()
                           if line.startswith("  -")]
                for option in HELP_OPTIONS:
                    self.assertIn(option, options)

    def test_without_a_display(self):
        # A display that cannot be reached, so that any attempt to open it
        # would end in "no display found" instead of the answer.
        with tempfile.TemporaryDirectory() as runtime:
            unreachable = os.path.join(runtime, "X0")
            env = {name: value for name, value in os.environ.items()
                   if name not in ("WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
            env.update(DISPLAY=unreachable, XDG_RUNTIME_DIR=runtime)
            self.check_answers(env)
            # What the program ignores it names first, and then it goes on to
            # open its window, which here fails for want of the display.
            no_display = f"matice: no display found: cannot open DISPLAY={unreachable}\n"
            for args, line in IGNORED:
                with self.subTest(args=args):
                    result = self.run_matice(args, env)
                    self.assertEqual((result.returncode, result.stdout.decode(),
                                      result.stderr.decode()), (1, "", line + no_display))

    def test_with_a_display(self):
        with harness.Session() as session:
            # None of those answers may open a window, not even for a moment.
            with harness.WindowsCreated(session.display) as watch:
                self.check_answers(session.env)
            self.assertEqual(watch.created, [], "windows were created")
            # Qt's options reach Qt, with one dash or two: the platform named
            # here wins over the environment's unusable one, and the first
            # window takes the title given.
            env = dict(session.env, QT_QPA_PLATFORM="bogus")
            with harness.WindowsCreated(session.display) as watch:
                program = subprocess.Popen([MATICE, "--platform", "xcb", "-style=Fusion",
                                            "-reverse", "-qwindowtitle", "Matice Qt"], env=env,
                                           stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                           stderr=subprocess.STDOUT)
                try:
                    windows = self.windows(session, "^Matice Qt$")
                    self.assertEqual(len(windows), 1)
                    self.assertIsNone(program.poll(), "the program ended by itself")
                    # Closed as its user closes it, and it ends by itself.
                    harness.send_delete_window(session.display, int(windows[0]))
                    output = program.communicate(timeout=harness.DEADLINE)[0]
                finally:
                    # Only where a check above failed.
                    if program.poll() is None:
                        program.kill()
                        program.communicate()
                output = output.decode(errors="replace")
            self.assertEqual(program.returncode, 0, output)
            self.assertNotIn("Sanitizer", output)
            # The watch above sees the windows a program opens.
            self.assertNotEqual(watch.created, [])

    def test_window_opens_past_what_it_ignores(self):
        # As a file manager starts it with a file dropped onto it: the one
        # line, then the window, which closes as usual with status 0 and
        # nothing more on standard error.
        with harness.Session() as session:
            for args, line in IGNORED:
                with self.subTest(args=args):
                    window = session.start(MATICE, args=args)
                    self.assertEqual(window.close(), line)

    @staticmethod
    def windows(session, name):
        found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", name],
                               env=session.env, stdout=subprocess.PIPE, timeout=harness.DEADLINE)
        return found.stdout.split()


if __name__ == "__main__":
    harness.main(warnings=None)
