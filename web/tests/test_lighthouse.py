#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
# SPDX-License-Identifier: GPL-3.0-or-later

"""The web build's folder, served on 127.0.0.1 and audited by Lighthouse with
its desktop and its mobile preset: accessibility, best practices and SEO must
each score 100 in both. The performance figures (score, largest contentful
paint, total blocking time, bytes transferred) are printed, not asserted: a
machine's load moves them, and the bench (scripts/bench-web) measures them
against the floor.

Without Lighthouse (web/lighthouse-install, which web/test runs) the test is
not run (exit 77), or fails where MATICE_REQUIRE_TEST_TOOLS=1 wants every tool.

Usage: test_lighthouse.py FOLDER LIGHTHOUSE-FOLDER"""

import os
import sys
import unittest

import devtools
import lighthouse

GATED = ("accessibility", "best-practices", "seo")

if len(sys.argv) >= 3:
    FOLDER, LIGHTHOUSE = sys.argv.pop(1), sys.argv.pop(1)
else:
    FOLDER = LIGHTHOUSE = None


class Audit(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = devtools.Server(FOLDER)
        cls.reports = {}

    @classmethod
    def tearDownClass(cls):
        cls.server.close()

    def test_categories_at_100_in_both_presets(self):
        script = lighthouse.cli(LIGHTHOUSE)
        for preset in lighthouse.PRESETS:
            report = lighthouse.audit(script, self.server.url, preset)
            figures = lighthouse.performance(report)
            got = lighthouse.scores(report)
            print(f"{preset}: performance {figures['score']}, largest contentful paint "
                  f"{figures['lcp_ms']:.0f} ms, total blocking time {figures['tbt_ms']:.0f} ms, "
                  f"{figures['bytes'] / 1024:.0f} KiB transferred; "
                  + ", ".join(f"{key} {got.get(key)}" for key in GATED), flush=True)
            for category in GATED:
                with self.subTest(preset=preset, category=category):
                    self.assertIn(category, got)
                    self.assertEqual(got[category], 100,
                                     f"{category} with the {preset} preset is {got[category]}: "
                                     + "; ".join(lighthouse.shortfalls(report, category)))


def main():
    if FOLDER is None:
        sys.exit(__doc__)
    if lighthouse.cli(LIGHTHOUSE) is None:
        if os.environ.get("MATICE_REQUIRE_TEST_TOOLS") == "1":
            print(f"FAIL: no Lighthouse in {LIGHTHOUSE}; run web/lighthouse-install")
            return 1
        print(f"SKIP: no Lighthouse in {LIGHTHOUSE} (web/lighthouse-install installs it)")
        return 77
    result = unittest.main(exit=False, verbosity=2).result
    return 0 if result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
