# SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
# SPDX-License-Identifier: GPL-3.0-or-later

"""Makes the README's picture of the window from the real program as users
see it, under a window manager (openbox on a private X server): size 5,
after fill, show, operations and chart, clicked as a person would, with the
credits line drawn all along the bottom. The frame makes the outer size
larger than the client area, and the credits line is placed from the outer
size, so only under a window manager does it sit below the components, where
users see it; on a bare X server it lies under them. The picture is the
client area, what the program draws, without the frame of openbox's theme,
which no user's desktop need share. The matrix is random, as in every run of
the program.

Usage: screenshot.py PATH-TO-MATICE OUTPUT.png"""

import sys

import desktops
import harness
import views
from screenreader import PANES, SIZE_EDIT, Reader, parse_rows

SIZE = 5


def make_screenshot(matice, output):
    with desktops.WindowManagerSession("openbox", screen="1024x768x24") as session:
        window = session.start(matice)
        try:
            outer = session.outer_size(window)
            reader = Reader()
            window.click(harness.EDIT1)
            window.key("shift+Tab", "End")
            reader.wait_text(reader.find("text", SIZE_EDIT), lambda t: t == str(SIZE),
                             f"the size {SIZE}")
            window.click(harness.BUTTON1)
            reader.wait_text(reader.find("text", PANES["Memo1"]),
                             lambda t: t.startswith("Byla vygenerována"), "the fill")
            window.click(harness.BUTTON2)
            reader.wait_lines(PANES["Memo1"], "Byla vygenerována matice: ", SIZE)
            window.click(harness.BUTTON3)
            product = parse_rows(reader.wait_lines(PANES["Memo4"], "Součin matic", SIZE))
            window.click(harness.BUTTON4)
            shot = window.wait_for(lambda shot: views.charted_problems(shot, product, outer),
                                   f"the chart, its statistics and the whole credits line "
                                   f"at the outer size {outer[0]} × {outer[1]}")
            shot.image.save(output)
            print(f"outer size {outer[0]} × {outer[1]}, client area "
                  f"{window.width} × {window.height}", file=sys.stderr)
        finally:
            window.close()


if __name__ == "__main__":
    make_screenshot(sys.argv[1], sys.argv[2])
