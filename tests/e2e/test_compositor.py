# SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
# SPDX-License-Identifier: GPL-3.0-or-later

"""The window under xfwm4 with its compositor on, on Xvfb: nothing breaks.
The start-up state, the chart's pixels, the statistics and the credits line
at the outer size. (The compositor keeps each window's picture, so an
uncovering there need not erase anything; that is not checked.)

Usage: test_compositor.py PATH-TO-MATICE"""

import sys
import unittest

import desktops
import harness

MATICE = sys.argv[1]


class CompositorTest(unittest.TestCase):
    def test_nothing_breaks_under_xfwm4s_compositor(self):
        with desktops.WindowManagerSession("xfwm4") as session:
            window = session.start(MATICE)
            try:
                outer = session.outer_size(window)
                desktops.start_up_checked(window)
                desktops.chart_checked(window, outer)
            finally:
                window.close()


if __name__ == "__main__":
    harness.main()
