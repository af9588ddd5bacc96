# SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
# SPDX-License-Identifier: GPL-3.0-or-later

"""The window on denser screens (QT_SCALE_FACTOR 1.5 and 2) against the
designed one (1): the window, its texts, the chart, the credits line and the
places to click all grow by the same factor, and no caption is cut off.

Usage: test_hidpi.py PATH-TO-MATICE"""

import sys

import harness
import views
from screenreader import BUTTONS, PANES, Reader, parse_rows

MATICE = sys.argv[1]
SCALES = (1, 1.5, 2)
# Room a caption keeps inside its button on each side, in designed pixels;
# a clipped caption would run up to the button's frame.
CAPTION_MARGIN = 4
LABEL5_AREA = (*harness.LABEL5_AT, 90, 20)
# How far a scaled text's width or height may be from the designed one times
# the factor: this many screen pixels, or this share of it if that is more.
TEXT_PIXELS, TEXT_SHARE = 1.5, 0.04


def dark_box(shot, rect):
    """The box, in screen pixels relative to rect's top-left corner, of the
    text-dark pixels inside the designed client rectangle `rect`."""
    window = shot.window
    left, top = window.device(rect[0], rect[1])
    right, bottom = window.device(rect[0] + rect[2], rect[1] + rect[3])
    dark = [(x - left, y - top) for y in range(top, bottom) for x in range(left, right)
            if max(shot.image.pixel(x - window.x, y - window.y)) < 100]
    if not dark:
        return None
    xs, ys = [x for x, _ in dark], [y for _, y in dark]
    return min(xs), min(ys), max(xs), max(ys), right - left


class HighDensityTest(harness.SessionTest):
    def scaled_run(self, scale):
        """Works the window at `scale`; returns the size of Label5's text."""
        window = self.session.start(MATICE, {"QT_SCALE_FACTOR": str(scale)})
        try:
            self.assertEqual((window.width, window.height),
                             tuple(round(side * scale) for side in harness.CLIENT_SIZE))
            reader = Reader()
            reader.press(BUTTONS["fill"])
            reader.press(BUTTONS["show"])
            reader.wait_lines(PANES["Memo1"], "Byla vygenerována matice: ", 4)
            reader.press(BUTTONS["operations"])
            product = parse_rows(reader.wait_lines(PANES["Memo4"], "Součin matic", 4))
            # Clicked where the button shows at this scale.
            window.click(harness.BUTTON4)
            shot = window.wait_for(lambda shot: views.charted_problems(shot, product),
                                   f"the chart and the credits at scale {scale}")

            for name, rect in (("Button1", harness.BUTTON1), ("Button2", harness.BUTTON2),
                               ("Button3", harness.BUTTON3), ("Button4", harness.BUTTON4)):
                box = dark_box(shot, rect)
                self.assertIsNotNone(box, f"{name} shows no caption at scale {scale}")
                left, _, right, _, width = box
                self.assertGreaterEqual(min(left, width - 1 - right), CAPTION_MARGIN * scale,
                                        f"{name}'s caption touches its edges at scale {scale}")
            left, top, right, bottom, _ = dark_box(shot, LABEL5_AREA)
            return right - left + 1, bottom - top + 1
        finally:
            window.close()

    def test_window_texts_and_chart_scale_together(self):
        designed = None
        for scale in SCALES:
            with self.subTest(scale=scale):
                size = self.scaled_run(scale)
                if designed is None:
                    designed = size
                    continue
                # Fonts are hinted at each size, so a text's edges may land a
                # pixel off the exact factor; a wrong factor (1.25 for 1.5)
                # is off by more on both sides.
                for side, grown, base in zip(("width", "height"), size, designed):
                    self.assertAlmostEqual(grown, base * scale,
                                           delta=max(TEXT_PIXELS, TEXT_SHARE * base * scale),
                                           msg=f"Label5's {side} at scale {scale}: {grown} "
                                           f"against {base}")


if __name__ == "__main__":
    harness.main()
