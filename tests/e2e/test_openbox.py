# SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
# SPDX-License-Identifier: GPL-3.0-or-later

"""The window under openbox on Xvfb, whose frame makes the outer size larger
than the client area: the chart's pixels, and the credits line placed from
the outer size read from _NET_FRAME_EXTENTS; uncovering erases exactly the
uncovered part; minimising and restoring erases the whole line.

Usage: test_openbox.py PATH-TO-MATICE"""

import itertools
import subprocess
import sys
import time
import unittest

import desktops
import harness
import views

MATICE = sys.argv[1]
# Characters of the credits line that the covering window hides.
COVERED = range(6, 26)
TICK = 0.1  # seconds


# How often an erasing event is made again when the machine was too slow to
# take even one screenshot in time.
ATTEMPTS = 3


def erased(test, window, outer, gone, kept, what, prepare, act):
    """Runs prepare(), then act(), the erasing event, and takes screenshots
    until one shows the characters `gone` erased while all characters
    `kept` still show. The ticks go on drawing: each tick between the clock
    read just before act() and the one read after the screenshot may have
    put one character back, so that many may show again, and a screenshot
    finished once all of `gone` could be back tells nothing. Fails if a
    character of `kept` is erased, or if the screenshots finished in time
    all show the characters still there: an erasure that comes late, or
    none. Only if not even the first screenshot finished in time is the
    whole event made again."""
    for _ in range(ATTEMPTS):
        prepare()
        since = time.monotonic()
        act()
        for shots in itertools.count():
            shot = window.screenshot()
            ticks = int((time.monotonic() - since) / TICK) + 1
            inked = views.credits_inked(shot, outer)
            back = [k for k in gone if inked[k - 1]]
            lost = [k for k in kept if not inked[k - 1]]
            if lost:
                harness.keep_for_inspection(shot.image, what)
                test.fail(f"{what}: characters {lost} were erased too")
            if ticks < len(gone) and len(back) <= ticks:
                return
            if ticks >= len(gone):
                break
        if shots:
            break
    harness.keep_for_inspection(shot.image, what)
    test.fail(f"{what}: no screenshot finished within {len(gone) * TICK:.1f} s showed "
              f"characters {gone} erased; the last still showed {back}")


def printed(k):
    return views.CREDITS[k - 1] != " "


class OpenboxTest(unittest.TestCase):
    def test_frame_chart_uncovering_and_minimising(self):
        harness.require_tools("openbox", "xprop", "xwininfo", "xmessage", "wmctrl")
        with desktops.WindowManagerSession("openbox") as session:
            window = session.start(MATICE)
            try:
                self.check(session, window)
            finally:
                window.close()

    def check(self, session, window):
        self.assertEqual((window.width, window.height), harness.CLIENT_SIZE)
        left, right, top, bottom = session.frame_extents(window)
        self.assertGreater(top, 0, "openbox put no title bar on the window")
        outer = session.outer_size(window)
        self.assertEqual(outer, (harness.CLIENT_SIZE[0] + left + right,
                                 harness.CLIENT_SIZE[1] + top + bottom))
        desktops.start_up_checked(window)
        desktops.chart_checked(window, outer)

        # Another window covers part of the line and goes away again.
        slots = views.credits_slots(None, outer)
        x0 = slots[COVERED[0] - 1][0] - 2
        x1 = slots[COVERED[-1] - 1][0] + views.CREDITS_PITCH
        y0 = slots[0][1] - 60
        blanks = [k for k in COVERED if not printed(k)]
        cover = {}

        def covered(shot):
            # A screenshot of a window on a bare X server shows what covers it.
            inked = views.credits_inked(shot, outer)
            return [] if any(inked[k - 1] for k in blanks) else ["the cover is not shown"]

        def put_cover():
            whole_line()
            cover["process"] = session._spawn("xmessage", [
                "xmessage", "-geometry", f"{x1 - x0}x120+{window.x + x0}+{window.y + y0}", "x"])
            cover_id = harness.poll(lambda: self._find(session, "Xmessage"),
                                    "the covering window")
            session.run("xdotool", "windowmove", "--sync", cover_id, str(window.x + x0),
                        str(window.y + y0))
            cover["at"] = self._geometry(session, cover_id)
            window.wait_for(covered, "the cover over the line")

        def whole_line():
            window.wait_for(lambda shot: views.credits_problems(shot, outer), "the whole line")

        put_cover()
        # A character only partly covered keeps its uncovered part: it is
        # neither wholly erased nor wholly kept.
        hidden = [k for k, slot in enumerate(slots, 1) if printed(k)
                  and self._overlap(window, slot, cover["at"]) == "whole"]
        shown = [k for k, slot in enumerate(slots, 1) if printed(k)
                 and self._overlap(window, slot, cover["at"]) == "none"]
        self.assertGreaterEqual(len(hidden), 10, f"the cover {cover['at']} hides {hidden}")

        def prepare_cover():
            # Put back after an earlier attempt took it away.
            if cover["process"].poll() is not None:
                put_cover()

        erased(self, window, outer, hidden, shown, "uncovering", prepare_cover,
               lambda: session._end(cover["process"]))

        # Minimised and restored, the whole line is gone.
        def minimise():
            whole_line()
            session.run("xdotool", "windowminimize", "--sync", window.id)

        def restore():
            session.run("wmctrl", "-i", "-a", window.id)
            harness.poll(lambda: self._find(session, "^Matice$", "--name") == window.id,
                         "the window to show again")

        erased(self, window, outer, [k for k in range(1, 33) if printed(k)], [],
               "minimising and restoring", minimise, restore)

    @staticmethod
    def _find(session, pattern, by="--class"):
        found = subprocess.run(["xdotool", "search", "--onlyvisible", by, pattern],
                               env=session.env, stdout=subprocess.PIPE,
                               stderr=subprocess.DEVNULL).stdout.split()
        return found[0].decode() if found else None

    @staticmethod
    def _geometry(session, window_id):
        """A window's client area on the screen."""
        info = session.run("xwininfo", "-id", window_id)
        value = {key: int(info.split(key + ":")[1].split()[0]) for key in
                 ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height")}
        return (value["Absolute upper-left X"], value["Absolute upper-left Y"],
                value["Width"], value["Height"])

    @staticmethod
    def _overlap(window, slot, covering):
        """How much of a character's slot the covering window hides:
        "whole", "part" or "none"."""
        sx, sy, sw, sh = slot
        cx, cy, cw, ch = covering
        sx, sy = sx + window.x, sy + window.y
        if not (sx < cx + cw and cx < sx + sw and sy < cy + ch and cy < sy + sh):
            return "none"
        inside = cx <= sx and sx + sw <= cx + cw and cy <= sy and sy + sh <= cy + ch
        return "whole" if inside else "part"


if __name__ == "__main__":
    harness.main()
