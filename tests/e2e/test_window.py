# SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
# SPDX-License-Identifier: GPL-3.0-or-later

"""The window on a real X server, worked with the mouse and the keyboard and
checked on screenshots: the size set with the keyboard, the four buttons
clicked at their places, the chart's pixels, the statistics appearing and
disappearing, the credits running along the bottom and following a resize.

Usage: test_window.py PATH-TO-MATICE"""

import signal
import sys

import harness
import views
from matrices import product_with_transpose
from screenreader import PANES, SIZE_EDIT, Reader, parse_rows

MATICE = sys.argv[1]


class WindowTest(harness.SessionTest):
    def setUp(self):
        self.window = self.session.start(MATICE)
        self.addCleanup(self.window.close)

    def test_commands_by_mouse_and_size_by_keyboard(self):
        window = self.window
        # The panes' texts are read the way a screen reader reads them; the
        # pictures are checked on the screen.
        reader = Reader()
        first = window.wait_for(views.first_paint_problems, "the first paint")
        self.assertFalse(first.ink(harness.IMAGE1, views.background(first)),
                         "Image1 shows something before anything was drawn")
        self.assertEqual(views.statistics_ink(first), [False] * 4)

        # The slider takes the keyboard focus from the size box behind it.
        window.click(harness.EDIT1)
        window.key("shift+Tab")
        window.key("Left")
        reader.wait_text(reader.find("text", SIZE_EDIT), lambda t: t == "3", "Edit1 to show 3")
        self.assertEqual(reader.labels()[4].name, "Matice 3x3")

        window.click(harness.BUTTON1)
        window.wait_for(views.blank_picture_problems, "the fill's white framed picture")
        window.click(harness.BUTTON2)
        matrix = parse_rows(reader.wait_lines(PANES["Memo1"], "Byla vygenerována matice: ", 3))
        window.click(harness.BUTTON3)
        product = parse_rows(reader.wait_lines(PANES["Memo4"], "Součin matic", 3))
        self.assertEqual(product, product_with_transpose(matrix))

        window.click(harness.BUTTON4)
        window.wait_for(lambda shot: views.charted_problems(shot, product, credits=False),
                        "the chart of the product and its statistics")

        window.click(harness.BUTTON1)
        window.wait_for(lambda shot: views.blank_picture_problems(shot)
                        + views.statistics_problems(shot, drawn=False),
                        "the fill to wipe the chart and hide the statistics")
        self.assertEqual(reader.text(reader.find("text", PANES["Memo1"])),
                         "Byla vygenerována matice 3 x 3")

    def test_credits_run_along_the_bottom_and_follow_a_resize(self):
        """Every character of the credits in its place, drawn left to right
        and drawn over by the next pass; a resize erases the line and it
        follows the new size. Without a window manager the outer size is
        the client size."""
        window = self.window
        # For each character, the number of the first screenshot showing it.
        first_seen = [None] * len(views.CREDITS)
        shots = []

        def whole_line(shot):
            shots.append(shot)
            for k, inked in enumerate(views.credits_inked(shot)):
                if inked and first_seen[k] is None:
                    first_seen[k] = len(shots)
            return views.credits_problems(shot)

        line = window.wait_for(whole_line, "the whole credits line")
        order = [first_seen[k] for k, char in enumerate(views.CREDITS) if char != " "]
        self.assertEqual(order, sorted(order), "the characters came in out of order")

        # Every later pass draws over the line in a new random red.
        before = views.credits_pixels(line)
        window.wait_for(lambda shot: [] if views.credits_pixels(shot) != before
                        else ["the line stays as it was"],
                        "the next pass of the credits")

        old_line = views.credits_slots(line)
        old_rows = (0, old_line[0][1], harness.CLIENT_SIZE[0], old_line[0][3])
        self.session.run("xdotool", "windowsize", window.id, "992", "666")

        def moved(shot):
            left_over = ["credits left over where the line was"] if shot.ink(
                old_rows, views.background(shot)) else []
            return views.credits_problems(shot, (992, 666)) + left_over

        window.wait_for(moved, "the credits to move with the resize")


class EndingTest(harness.SessionTest):
    def test_termination_signals_end_it_as_closing_does(self):
        """A desktop session's logout sends SIGTERM, Ctrl+C in a terminal
        SIGINT: either ends the program with status 0 and its sanitizers'
        exit checks passed, as closing the window does (which every other
        test's Window.close() checks)."""
        for number in (signal.SIGTERM, signal.SIGINT):
            with self.subTest(number.name):
                window = self.session.start(MATICE)
                window.wait_for(views.first_paint_problems, "the first paint")
                window.close(number)


if __name__ == "__main__":
    harness.main()
