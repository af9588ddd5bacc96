"""The window under xfwm4 with its compositor on, on Xvfb: nothing breaks.
The start-up state, the chart's pixels, the statistics and the credits line
at the outer size. The compositor keeps each window's picture, so there an
uncovering erases nothing, which is right: the window was never repainted.

Usage: test_compositor.py PATH-TO-MATICE"""

import sys
import unittest

import desktops
import harness
import views

MATICE = sys.argv[1]


class CompositorTest(unittest.TestCase):
    def test_nothing_breaks_under_xfwm4s_compositor(self):
        with desktops.WindowManagerSession("xfwm4") as session:
            window = session.start(MATICE)
            try:
                outer = session.outer_size(window)
                first = window.wait_for(lambda shot: [] if shot.ink(
                    (*harness.LABEL5_AT, 40, 13), views.background(shot))
                    else ["Label5 is not drawn yet"], "the first paint")
                self.assertFalse(first.ink(harness.IMAGE1, views.background(first)))
                self.assertEqual(views.statistics_ink(first), [False] * 4)
                desktops.chart_checked(window, outer)
            finally:
                window.close()


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2, warnings="ignore")
