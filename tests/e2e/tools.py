# SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
# SPDX-License-Identifier: GPL-3.0-or-later

"""The outside programs, Python modules and Qt plugins the end-to-end tests
need, with their Debian packages, and what happens when one is missing: the
test that needs it is skipped, or fails where every tool must be there. A
test file runs its tests through main(), which ends with the status CTest
reads."""

import glob
import importlib.util
import os
import re
import shutil
import subprocess
import sys
import unittest

# What compiling cs_CZ.UTF-8 needs: the compiler and the locale sources.
CZECH_LOCALE_SOURCES = ["/usr/share/i18n/locales/cs_CZ", "/usr/share/i18n/charmaps/UTF-8.gz"]
CZECH_LOCALE_TOOLS = ["localedef", "locale", *CZECH_LOCALE_SOURCES]


def _read_packages():
    """The Debian package of each outside program, file, Python module and Qt
    platform plugin the tests use, by the name they are asked for under:
    tests/support/tools.txt without its python: and qt-platform: prefixes."""
    packages = {}
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "support", "tools.txt")
    with open(path, encoding="utf-8") as table:
        for line in table:
            if line.strip() and not line.startswith("#"):
                tool, package = line.split()[:2]
                packages[re.sub(r"^(python|qt-platform):", "", tool)] = package
    return packages


PACKAGES = _read_packages()

# CTest counts a test file that exits with this status as skipped.
SKIPPED = 77
MISSING = "missing "


class MissingTool(unittest.SkipTest):
    """A test that cannot run here for lack of an outside tool."""


def _missing(what, names):
    """Skips for lack of `names`, or fails where every test tool must be
    present (MATICE_REQUIRE_TEST_TOOLS=1, as in scripts/test). Inside a test
    (or its set-up) only that test is skipped, so the others still run and
    count; see main(). Before the first test, while a test file is being
    loaded, the whole file is skipped."""
    packages = sorted({PACKAGES.get(name, "?") for name in names})
    reason = f"{MISSING}{what} {', '.join(names)} (Debian: {', '.join(packages)})"
    if os.environ.get("MATICE_REQUIRE_TEST_TOOLS") == "1":
        message = f"FAIL: {reason}; scripts/install-deps installs them"
        if _tests_running:
            raise AssertionError(message)
        raise SystemExit(message)
    print(f"SKIP: {reason}", flush=True)
    if _tests_running:
        raise MissingTool(reason)
    sys.exit(SKIPPED)


# Set by main() once the tests run.
_tests_running = False


def main(warnings="ignore"):
    """Runs the test file's tests and ends with the status CTest reads: 1 if
    any failed or none ran, else 77 if any was skipped, for a missing tool or
    any other reason (each is named above, and again at the end), else 0. A
    failure is never hidden behind another test's skip, and a skip never
    counts as a pass."""
    global _tests_running
    _tests_running = True
    # gi's importer warns on every import under unittest's default filter.
    result = unittest.main(argv=sys.argv[:1], verbosity=2, warnings=warnings, exit=False).result
    if not result.wasSuccessful():
        sys.exit(1)
    if result.testsRun == 0:
        print("FAIL: no test ran", flush=True)
        sys.exit(1)
    if result.skipped:
        for test, reason in result.skipped:
            print(f"SKIP: {test}: {reason}", flush=True)
        sys.exit(SKIPPED)
    sys.exit(0)


def require_tools(*tools):
    """Skips (or fails, see _missing) unless every program in `tools` is on
    PATH, or, for a full path, that file is there. Call it before starting
    anything."""
    missing = [tool for tool in tools if not (os.path.exists(tool) if os.path.isabs(tool)
                                              else shutil.which(tool))]
    if missing:
        _missing("programs and files", missing)


def require_modules(*names):
    """The same for Python modules."""
    missing = [name for name in names if importlib.util.find_spec(name) is None]
    if missing:
        _missing("Python modules", missing)


def require_qt_platform(name):
    """The same for one of Qt's platform plugins, such as wayland, of the Qt
    the program was built against: the build names its plugin folder in
    MATICE_QT_PLUGINS; run by hand, the machine's own Qt is asked."""
    plugins = os.environ.get("MATICE_QT_PLUGINS")
    if not plugins:
        require_tools("qtpaths6")
        plugins = subprocess.run(["qtpaths6", "--query", "QT_INSTALL_PLUGINS"], check=True,
                                 stdout=subprocess.PIPE, text=True).stdout.strip()
    if not glob.glob(os.path.join(plugins, "platforms", f"libq{name}*.so")):
        _missing("Qt platform plugins", [name])


def compile_czech_locale(folder):
    """Compiles cs_CZ.UTF-8 into `folder` (for LOCPATH), so that the program
    runs under a Czech locale without changing the machine's locales."""
    subprocess.run(["localedef", "-i", "cs_CZ", "-f", "UTF-8",
                    os.path.join(folder, "cs_CZ.UTF-8")],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
