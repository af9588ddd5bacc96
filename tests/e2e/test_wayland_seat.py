# SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
# SPDX-License-Identifier: GPL-3.0-or-later

"""The window on Wayland with a seat: weston's X11 back-end inside the
session's own Xvfb, whose pointer and keys xdotool drives. A change of
keyboard focus, to another Wayland client and back, leaves the credits line
as it was; a resize, made as a user makes it by dragging a corner of the
frame, which the compositor carries out, erases the line and it follows the
new outer size.

Usage: test_wayland_seat.py PATH-TO-MATICE"""

import sys
import unittest

import desktops
import harness
import views
from screenreader import Reader

MATICE = sys.argv[1]
# Where the frame's top left corner is dragged to, and how far its bottom
# right corner then.
MOVED_TO = (10, 10)
GROW = (150, 100)
# How many changes of the line's pixels, each from at least one tick drawn
# after the previous screenshot, the line is watched for after a change of
# focus: the program handles what the compositor sent with the focus before
# it draws those ticks, however slow the machine.
WATCH_TICKS = 3


class WaylandSeatTest(unittest.TestCase):
    # One session for the class: the AT client in this process stays bound
    # to the first session bus it met.
    @classmethod
    def setUpClass(cls):
        harness.require_tools("weston-flower")
        cls.session = desktops.WaylandSession(seat=True).__enter__()
        cls.addClassCleanup(cls.session.__exit__, None, None, None)

    def setUp(self):
        self.window = self.session.start(MATICE)
        self.addCleanup(self.window.close)
        import pyatspi
        self.frame = Reader().frame
        self.active_state = pyatspi.STATE_ACTIVE

    def active(self):
        return self.frame.getState().contains(self.active_state)

    def wait_active(self, wanted, what):
        harness.poll(lambda: self.active() == wanted, what)

    def line_stays(self, what):
        """Every character of the line stays drawn on each screenshot until
        the ticks have changed the line WATCH_TICKS times: they only draw
        over characters already there."""
        changes, last = 0, None

        def watched():
            nonlocal changes, last
            shot = self.window.screenshot()
            problems = views.credits_problems(shot, self.window.outer)
            if problems:
                harness.keep_for_inspection(shot.image, what)
                self.fail(f"{what}: " + "; ".join(problems))
            pixels = views.credits_pixels(shot, self.window.outer)
            changes += last is not None and pixels != last
            last = pixels
            return changes >= WATCH_TICKS

        harness.poll(watched, f"{WATCH_TICKS} ticks to change the line ({what})")

    def test_focus_change_keeps_the_line(self):
        window = self.window
        window.pointer_to_title_bar(click=True)
        self.wait_active(True, "the window to be active")
        window.wait_for(lambda shot: views.credits_problems(shot, window.outer),
                        "the whole credits line")

        other = self.session.start_client("weston-flower", ["weston-flower"])
        self.addCleanup(self.session._end, other)
        self.wait_active(False, "another client to take the focus")
        # It may cover part of the line; once it is gone the compositor
        # shows the window's picture again and gives it the focus back.
        self.session._end(other)
        self.wait_active(True, "the focus to come back when the other client ends")
        self.line_stays("the line after the focus went away and came back")

        before = self.session.screenshot()
        other = self.session.start_client("weston-flower-2", ["weston-flower"])
        self.addCleanup(self.session._end, other)
        self.wait_active(False, "another client to take the focus again")
        # The compositor puts the other client anywhere, over the title bar too.
        window.pointer_to(*window.uncovered_title_bar(before, self.session.screenshot()),
                          "click", "1")
        self.wait_active(True, "a click on the window to take the focus back")
        self.session._end(other)
        self.line_stays("the line after a click took the focus back")

    def drag(self, start, end):
        """Presses the button at start, moves in two steps and lets go at end."""
        middle = ((start[0] + end[0]) // 2, (start[1] + end[1]) // 2)
        self.window.pointer_to(*start, "mousedown", "1")
        self.window.pointer_to(*middle)
        self.window.pointer_to(*end, "mouseup", "1")

    def test_resize_by_the_frame_erases_and_moves_the_line(self):
        window = self.window
        window.pointer_to_title_bar()
        window.wait_for(lambda shot: views.credits_problems(shot, window.outer),
                        "the whole credits line")
        old_outer, old_client = window.outer, (window.width, window.height)
        old_line = views.credits_slots(None, old_outer)
        old_rows = (0, old_line[0][1], old_client[0], old_line[0][3])

        # Weston places the window anywhere on its output: first it is moved
        # by its title bar to where the output has room for it to grow.
        start = window.title_bar()
        target = (start[0] - window.frame_at[0] + MOVED_TO[0],
                  start[1] - window.frame_at[1] + MOVED_TO[1])
        self.drag(start, target)
        window.locate(lambda outer, at: outer == old_outer and at == MOVED_TO,
                      "the frame to follow the title bar")
        left, top = MOVED_TO
        corner = (left + old_outer[0] - 2, top + old_outer[1] - 2)
        self.drag(corner, (corner[0] + GROW[0], corner[1] + GROW[1]))
        dx, dy = GROW
        inside = (left + old_outer[0] // 3, top + old_outer[1] // 3)
        window.pointer_to(*inside)
        new_outer = (old_outer[0] + dx, old_outer[1] + dy)
        window.locate(lambda outer, at: outer == new_outer, "the frame to follow the drag")
        window.pointer_to_title_bar()
        window.locate(lambda outer, at: outer == new_outer)
        self.assertEqual((window.width, window.height), (old_client[0] + dx, old_client[1] + dy))
        self.assertEqual(window.frame_at, (left, top))

        def moved(shot):
            left_over = ["credits left over where the line was"] if shot.ink(
                old_rows, views.background(shot)) else []
            return views.credits_problems(shot, window.outer) + left_over

        window.wait_for(moved, "the credits to move with the resize")


if __name__ == "__main__":
    harness.main()
