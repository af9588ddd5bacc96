"""The window under openbox on Xvfb, whose frame makes the outer size larger
than the client area: the chart's pixels, and the credits line placed from
the outer size read from _NET_FRAME_EXTENTS; uncovering erases exactly the
uncovered part; minimising and restoring erases the whole line.

Usage: test_openbox.py PATH-TO-MATICE"""

import sys
import time
import unittest

import desktops
import harness
import views
from screenreader import Reader

MATICE = sys.argv[1]
# Characters of the credits line that the covering window hides.
COVERED = range(6, 18)


def inked_since(window, outer, since):
    """A screenshot and, per character, whether it shows, with the number of
    ticks that may have drawn since `since` (time.monotonic())."""
    shot = window.screenshot()
    ticks = int((time.monotonic() - since) / 0.1) + 2
    return shot, views.credits_inked(shot, outer), ticks


class OpenboxTest(unittest.TestCase):
    def test_frame_chart_uncovering_and_minimising(self):
        with desktops.WindowManagerSession("openbox") as session:
            window = session.start(MATICE)
            try:
                self.check(session, window)
            finally:
                window.close()

    def check(self, session, window):
        harness.require_tools("xmessage", "wmctrl")
        self.assertEqual((window.width, window.height), harness.CLIENT_SIZE)
        left, right, top, bottom = session.frame_extents(window)
        self.assertGreater(top, 0, "openbox put no title bar on the window")
        outer = session.outer_size(window)
        Reader()
        first = window.wait_for(lambda shot: [] if shot.ink((*harness.LABEL5_AT, 40, 13),
                                                             views.background(shot))
                                else ["Label5 is not drawn yet"], "the first paint")
        self.assertFalse(first.ink(harness.IMAGE1, views.background(first)))
        desktops.chart_checked(window, outer)

        # Cover part of the line with another window, then take it away.
        slots = views.credits_slots(None, outer)
        x0 = slots[COVERED[0] - 1][0] - 2
        x1 = slots[COVERED[-1] - 1][0] + views.CREDITS_PITCH
        y0 = slots[0][1] - 60
        cover = session._spawn("xmessage", [
            "xmessage", "-geometry", f"{x1 - x0}x120+{window.x + x0}+{window.y + y0}", "x"])
        harness.poll(lambda: self._mapped(session, "xmessage"), "the covering window")
        session.run("xdotool", "search", "--sync", "--onlyvisible", "--class", "Xmessage",
                    "windowmove", "--sync", str(window.x + x0), str(window.y + y0))
        covering = self._geometry(session)
        session._end(cover)
        gone = time.monotonic()
        hidden = [k for k, slot in enumerate(slots, 1) if views.CREDITS[k - 1] != " "
                  and self._overlaps(window, slot, covering)]
        self.assertTrue(hidden, f"the cover {covering} hides no character")

        def uncovered_erased(shot_inked_ticks):
            shot, inked, ticks = shot_inked_ticks
            problems = [f"character {k} outside the cover is gone" for k, char in
                        enumerate(views.CREDITS, 1) if char != " " and k not in hidden
                        and not inked[k - 1]]
            still = [k for k in hidden if inked[k - 1]]
            if len(still) > ticks:
                problems.append(f"characters {still} were uncovered but not erased")
            return problems

        result = inked_since(window, outer, gone)
        # Until the program has handled the uncovering the hidden characters
        # may still show; poll for the erasure with the tick allowance.
        deadline = time.monotonic() + harness.DEADLINE
        while uncovered_erased(result) and time.monotonic() < deadline:
            result = inked_since(window, outer, gone)
        self.assertEqual(uncovered_erased(result), [])

        # Minimised and restored, the whole line is gone.
        window.wait_for(lambda shot: views.credits_problems(shot, outer), "the whole line")
        session.run("xdotool", "windowminimize", "--sync", window.id)
        session.run("wmctrl", "-i", "-a", window.id)
        session.run("xdotool", "search", "--sync", "--onlyvisible", "--name", "^Matice$")
        restored = time.monotonic()
        result = inked_since(window, outer, restored)
        deadline = time.monotonic() + harness.DEADLINE
        while (sum(result[1]) > result[2]) and time.monotonic() < deadline:
            result = inked_since(window, outer, restored)
        self.assertLessEqual(sum(result[1]), result[2],
                             "minimising and restoring left characters of the line")

    @staticmethod
    def _mapped(session, name):
        found = subprocess_ok(session, "xdotool", "search", "--onlyvisible", "--class", name)
        return found

    @staticmethod
    def _geometry(session):
        """The covering window's client area on the screen."""
        found = session.run("xdotool", "search", "--onlyvisible", "--class", "Xmessage")
        info = session.run("xwininfo", "-id", found.split()[0])
        value = {key: int(info.split(key + ":")[1].split()[0]) for key in
                 ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height")}
        return (value["Absolute upper-left X"], value["Absolute upper-left Y"],
                value["Width"], value["Height"])

    @staticmethod
    def _overlaps(window, slot, covering):
        sx, sy, sw, sh = slot
        cx, cy, cw, ch = covering
        sx, sy = sx + window.x, sy + window.y
        return sx < cx + cw and cx < sx + sw and sy < cy + ch and cy < sy + sh


def subprocess_ok(session, *args):
    import subprocess
    return subprocess.run(list(args), env=session.env, stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL).returncode == 0


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2, warnings="ignore")
