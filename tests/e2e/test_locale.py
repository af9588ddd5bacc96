# SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
# SPDX-License-Identifier: GPL-3.0-or-later

"""The average in Label4 under the user's locale settings: a point under
C.UTF-8, a comma under cs_CZ.UTF-8, whether the whole locale or only its
numeric part is Czech. The Czech locale is compiled into a private folder
(LOCPATH) when the test starts, so that the program runs under a locale the
C library really has, as on a Czech user's machine, while the machine's own
locales stay as they are.

Usage: test_locale.py PATH-TO-MATICE"""

import os
import subprocess
import sys

import harness
from matrices import average_text
from screenreader import BUTTONS, PANES, Reader, parse_rows

MATICE = sys.argv[1]
# A fill has a chance of 1 in 16 to give a whole average at size 4, which
# shows no separator; a few more fills make one with hundredths all but sure.
ATTEMPTS = 25


def compile_checked_czech_locale(folder):
    harness.compile_czech_locale(folder)
    point = subprocess.run(["locale", "decimal_point"], check=True, stdout=subprocess.PIPE,
                           stderr=subprocess.PIPE,
                           env=dict(os.environ, LOCPATH=folder, LC_ALL="cs_CZ.UTF-8")).stdout
    if point.strip() != b",":
        raise AssertionError(f"the compiled Czech locale has the decimal point {point!r}")


class LocaleTest(harness.SessionTest):
    @classmethod
    def setUpClass(cls):
        harness.require_tools(*harness.CZECH_LOCALE_TOOLS)
        super().setUpClass()
        cls.locales = os.path.join(cls.session.tmp, "locales")
        os.mkdir(cls.locales)
        compile_checked_czech_locale(cls.locales)

    def average_shown(self, env):
        """Runs fill, operations and chart until the average has hundredths;
        returns Label4's caption and the text expected there, with "?" in
        place of the separator."""
        window = self.session.start(MATICE, env)
        try:
            reader = Reader()
            average = reader.labels()[3]
            for _ in range(ATTEMPTS):
                reader.press(BUTTONS["fill"])
                harness.poll(lambda: not reader.showing(average), "the fill to hide Label4")
                reader.press(BUTTONS["operations"])
                product = parse_rows(reader.wait_lines(PANES["Memo4"], "Součin matic", 4))
                reader.press(BUTTONS["chart"])
                harness.poll(lambda: reader.showing(average), "the chart to show Label4")
                total = sum(cell for row in product for cell in row)
                if total % 16:
                    return average.name, "Pruměr = " + average_text(total, 4, "?")
            self.fail(f"{ATTEMPTS} fills all gave a whole average")
        finally:
            window.close()

    def test_average_uses_the_locale_decimal_separator(self):
        czech = {"LOCPATH": self.locales}
        cases = [
            ("C.UTF-8", {"LC_ALL": "C.UTF-8"}, "."),
            ("cs_CZ.UTF-8", dict(czech, LC_ALL="cs_CZ.UTF-8"), ","),
            ("Czech numbers only", dict(czech, LANG="C.UTF-8", LC_NUMERIC="cs_CZ.UTF-8"), ","),
        ]
        for name, env, point in cases:
            with self.subTest(name):
                shown, expected = self.average_shown(env)
                self.assertEqual(shown, expected.replace("?", point))


if __name__ == "__main__":
    harness.main()
