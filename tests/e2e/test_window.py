"""The window on a real X server, worked with the mouse and the keyboard and
checked on screenshots: the size set with the keyboard, the four buttons
clicked at their places, the chart's pixels, the statistics appearing and
disappearing, the credits running along the bottom and following a resize.

Usage: test_window.py PATH-TO-MATICE"""

import sys
import unittest

import harness
import views
from screenreader import PANES, SIZE_EDIT, Reader, parse_rows

MATICE = sys.argv[1]


class WindowTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.session = harness.Session().__enter__()

    @classmethod
    def tearDownClass(cls):
        cls.session.__exit__(None, None, None)

    def setUp(self):
        self.window = self.session.start(MATICE)
        self.addCleanup(self.window.close)

    def test_commands_by_mouse_and_size_by_keyboard(self):
        window = self.window
        # The panes' texts are read the way a screen reader reads them; the
        # pictures are checked on the screen.
        reader = Reader()
        first = window.wait_for(lambda shot: [] if shot.ink((*harness.LABEL5_AT, 40, 13),
                                                             views.background(shot))
                                else ["Label5 is not drawn yet"], "the first paint")
        # Without a picture Image1 lets the window show through, and with it
        # the credits, which run across its bottom rows.
        left, top, width, height = harness.IMAGE1
        above_credits = (left, top, width, harness.CLIENT_SIZE[1] - 50 - top)
        self.assertFalse(first.ink(above_credits, views.background(first)),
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
        self.assertEqual(product, [[sum(a * b for a, b in zip(row, other)) for other in matrix]
                                   for row in matrix])

        window.click(harness.BUTTON4)
        window.wait_for(lambda shot: views.chart_problems(shot, product)
                        + [f"Label{i + 1} is not drawn" for i, ink in
                           enumerate(views.statistics_ink(shot)) if not ink],
                        "the chart of the product and its statistics")

        window.click(harness.BUTTON1)
        window.wait_for(lambda shot: views.blank_picture_problems(shot)
                        + [f"Label{i + 1} is still drawn" for i, ink in
                           enumerate(views.statistics_ink(shot)) if ink],
                        "the fill to wipe the chart and hide the statistics")
        self.assertEqual(reader.text(reader.find("text", PANES["Memo1"])),
                         "Byla vygenerována matice 3 x 3")

    def test_credits_along_the_bottom(self):
        """The credits appear below the components, centred on the window's
        outer width; a resize erases them and the line follows the new size.
        Without a window manager the outer size is the client size."""
        window = self.window
        # Rows above this lie behind the lower panes and the image.
        below_components = 521

        def problems(shot, width, height, erased=None):
            paper = views.background(shot)
            left, top, right = width // 2 - 217, height - 50, width // 2 + 186 + 13
            first_row = max(top, below_components)
            ink = shot.ink((0, first_row, width, top + 13 - first_row), paper)
            found = [] if ink else [f"no credits on rows {first_row}..{top + 12}"]
            stray = [point for point in ink if not left <= point[0] < right]
            if stray:
                found.append(f"ink beside the credits' span {left}..{right - 1}: {stray[:3]}")
            if erased and shot.ink(erased, paper):
                found.append(f"credits left over in {erased}")
            return found

        window.wait_for(lambda shot: problems(shot, *harness.CLIENT_SIZE), "the credits")
        self.session.run("xdotool", "windowsize", window.id, "992", "666")
        window.wait_for(lambda shot: problems(shot, 992, 666, (0, below_components, 792, 8)),
                        "the credits to move with the resize")


if __name__ == "__main__":
    # gi's importer warns on every import under unittest's default filter.
    unittest.main(argv=sys.argv[:1], verbosity=2, warnings="ignore")
