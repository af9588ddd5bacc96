# SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
# SPDX-License-Identifier: GPL-3.0-or-later

"""The window on Wayland: weston's headless back-end, the program on Qt's
wayland platform. The start-up state, the fill, every pixel of the chart,
the statistics, and the credits line in its slots, which Wayland puts lower
than X does: the outer size that places the line includes the frame that Qt
draws itself. The headless back-end has no seat, so the buttons are pressed
as a screen reader presses them; focus and resize are on the X11 back-end
(test_wayland_seat.py).

Usage: test_wayland.py PATH-TO-MATICE"""

import sys
import unittest

import desktops
import harness
import views
from matrices import product_with_transpose
from screenreader import BUTTONS, PANES, Reader, parse_rows

MATICE = sys.argv[1]


class HeadlessWaylandTest(unittest.TestCase):
    def setUp(self):
        session = desktops.WaylandSession().__enter__()
        self.addCleanup(session.__exit__, None, None, None)
        self.window = session.start(MATICE)
        self.addCleanup(self.window.close)

    def test_commands_chart_and_credits(self):
        window = self.window
        # Qt's frame adds to the outer size on every side.
        self.assertEqual((window.width, window.height), harness.CLIENT_SIZE)
        self.assertGreater(window.outer[1], harness.CLIENT_SIZE[1])

        desktops.start_up_checked(window)

        reader = Reader()
        self.assertEqual(reader.labels()[4].name, "Matice 4x4")
        reader.press(BUTTONS["fill"])
        window.wait_for(views.blank_picture_problems, "the fill's white framed picture")
        reader.press(BUTTONS["show"])
        matrix = parse_rows(reader.wait_lines(PANES["Memo1"], "Byla vygenerována matice: ", 4))
        reader.press(BUTTONS["operations"])
        product = parse_rows(reader.wait_lines(PANES["Memo4"], "Součin matic", 4))
        self.assertEqual(product, product_with_transpose(matrix))
        reader.press(BUTTONS["chart"])
        window.wait_for(lambda shot: views.charted_problems(shot, product, window.outer),
                        "the chart, its statistics and the credits line")


if __name__ == "__main__":
    harness.main()
