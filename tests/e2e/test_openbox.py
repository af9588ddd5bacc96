# SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
# SPDX-License-Identifier: GPL-3.0-or-later

"""The window under openbox on Xvfb, whose frame makes the outer size larger
than the client area: the chart's pixels, and the credits line placed from
the outer size read from _NET_FRAME_EXTENTS; uncovering erases exactly the
uncovered part; minimising and restoring erases the whole line.

Usage: test_openbox.py PATH-TO-MATICE"""

import signal
import subprocess
import sys
import unittest

import desktops
import harness
import views

MATICE = sys.argv[1]
# Characters of the credits line that the covering window hides.
COVERED = range(6, 26)
# A tick draws one character: what it draws is no larger than this.
TICK_DRAWS = 40


def touches(rect, slot):
    x, y, width, height = rect
    sx, sy, sw, sh = slot
    return x < sx + sw and sx < x + width and y < sy + sh and sy < y + height


def is_tick(rect):
    return rect[2] <= TICK_DRAWS and rect[3] <= TICK_DRAWS


def erased(test, session, window, outer, gone, kept, what, act):
    """Runs act(), an event that should erase the characters `gone` and
    leave the characters `kept`, and judges it by what the program then
    draws as the X server reports it (xclient.Drawing), not by a clock. Once
    the program has repainted every slot of `gone`, it is stopped (SIGSTOP)
    so that no tick draws while the screenshot is taken; the screenshot must
    show each character of `gone` blank unless a tick drew it again after
    that repaint, and every character of `kept` still there. A slow machine
    only delays the repaint."""
    slots = views.credits_slots(None, outer)
    with harness.Drawing(session.display, int(window.id)) as drawing:
        act()

        def repainted():
            painted = set()
            for index, rect in enumerate(drawing.read()):
                if not is_tick(rect):
                    painted |= {k for k in gone if touches(rect, slots[k - 1])}
                if painted == set(gone):
                    return index + 1
            return None

        after = harness.poll(repainted, f"{what}: the program to repaint characters {gone}")
        window.process.send_signal(signal.SIGSTOP)
        try:
            shot = window.screenshot()
            drawn = drawing.read()[after:]
        finally:
            window.process.send_signal(signal.SIGCONT)
    ticked = {k for k in gone for rect in drawn if is_tick(rect) and touches(rect, slots[k - 1])}
    inked = views.credits_inked(shot, outer)
    back = [k for k in gone if inked[k - 1] and k not in ticked]
    lost = [k for k in kept if not inked[k - 1]]
    if back or lost:
        harness.keep_for_inspection(shot.image, what)
    test.assertEqual(back, [], f"{what}: characters still shown after the repaint")
    test.assertEqual(lost, [], f"{what}: characters erased too")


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

        erased(self, session, window, outer, hidden, shown, "uncovering",
               lambda: session._end(cover["process"]))

        # Minimised and restored, the whole line is gone.
        whole_line()
        session.run("xdotool", "windowminimize", "--sync", window.id)

        def restore():
            session.run("wmctrl", "-i", "-a", window.id)
            harness.poll(lambda: self._find(session, "^Matice$", "--name") == window.id,
                         "the window to show again")

        erased(self, session, window, outer, [k for k in range(1, 33) if printed(k)], [],
               "minimising and restoring", restore)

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
