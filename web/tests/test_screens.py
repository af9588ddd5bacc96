# SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
# SPDX-License-Identifier: GPL-3.0-or-later

"""The web build's page on phones held upright and sideways, a tablet and a
projector, as chromium's device emulation makes them, used by touch: the
whole window on the screen without scrolling sideways, drawn at the device's
own pixels; every button by a tap, the slider by its handle and its groove;
a phone turned and a desktop window resized while the program runs; a touch
the system cancels, which clicks nothing and leaves nothing pressed.

Usage: test_screens.py FOLDER"""

import json
import sys
import unittest

# Taken before test_page is imported, which would take it for its own.
FOLDER = sys.argv.pop(1) if len(sys.argv) > 1 else None

import devtools  # noqa: E402 (after the folder is taken)
import harness  # noqa: E402
import test_page  # noqa: E402
import views  # noqa: E402
SIZE = harness.CLIENT_SIZE
SLIDER = (256, 43, 178, 31)
# The slider's groove runs along this row of the window, and its handle
# (about 16 pixels long) stands at these columns for the sizes 2 to 5.
SLIDER_ROW = 54
HANDLE_AT = {2: 264, 3: 318, 4: 372, 5: 426}
# Part of the chart where only the frame, the axes and the bars are drawn,
# in black, white and blue: below the captions, right of the vertical axis.
CHART_BARS = (harness.IMAGE1[0] + views.ORIGIN_X, harness.IMAGE1[1] + 100, 228, 80)


class Screen:
    def __init__(self, name, width, height, scale, mobile=True, turning_helps=False):
        self.name = name
        self.width, self.height, self.scale = width, height, scale
        self.mobile = mobile
        self.turning_helps = turning_helps

    def __repr__(self):
        return f"{self.name} ({self.width} x {self.height} at {self.scale})"


PHONE = Screen("phone upright", 412, 915, 2.625, turning_helps=True)
PHONE_SIDEWAYS = Screen("phone sideways", 915, 412, 2.625)
DESKTOP = Screen("desktop window", 1000, 800, 1, mobile=False)
SMALL_DESKTOP = Screen("small desktop window", 640, 420, 1, mobile=False)
LAPTOP = Screen("laptop window at double density", 1000, 800, 2, mobile=False)
SMALL_LAPTOP = Screen("small laptop window at double density", 600, 480, 2, mobile=False)
SCREENS = [
    PHONE,
    Screen("small phone upright", 360, 740, 3, turning_helps=True),
    PHONE_SIDEWAYS,
    Screen("small phone sideways", 740, 360, 3),
    Screen("tablet upright", 820, 1180, 2),
    Screen("tablet sideways", 1180, 820, 2),
    Screen("projector", 1920, 1080, 1, mobile=False),
]


class TouchSession(test_page.Session):
    """The program on a page fitted to the screen, used by touch: the
    designed client coordinates are scaled to the canvas's CSS size, and its
    screenshots are read at the device pixels per window pixel."""

    def __init__(self, page):
        super().__init__(page, page.scale)
        self.zoom = self.css_size[0] / SIZE[0]
        self.scale = self.zoom * page.scale

    def point(self, x, y):
        return (self.left + x * self.zoom, self.top + y * self.zoom)

    def click(self, rect):
        left, top, width, height = rect
        self.page.tap(*self.point(left + width / 2, top + height / 2))

    def shot(self, width=SIZE[0], height=SIZE[1]):
        image = self.page.screenshot(self.left, self.top, width * self.zoom, height * self.zoom)
        return devtools.Shot(image, self.scale, SIZE)

    def device_rect(self, rect):
        """The device pixels (left, top, right, bottom) wholly inside a
        designed client rectangle."""
        left, top, width, height = rect
        return (int(left * self.scale + 0.999), int(top * self.scale + 0.999),
                int((left + width) * self.scale), int((top + height) * self.scale))


def metrics(page):
    return json.loads(page.evaluate("""JSON.stringify((() => {
        const canvas = document.getElementById('window');
        const box = canvas.getBoundingClientRect();
        const turn = document.getElementById('turn');
        return {innerWidth: innerWidth, innerHeight: innerHeight, ratio: devicePixelRatio,
                scrollWidth: document.documentElement.scrollWidth,
                left: box.left, top: box.top, right: box.right, bottom: box.bottom,
                width: box.width, height: box.height,
                pixels: [canvas.width, canvas.height],
                turnShown: turn.getClientRects().length > 0};
    })())"""))


class Screens(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = devtools.Server(FOLDER)

    @classmethod
    def tearDownClass(cls):
        cls.server.close()

    def open(self, screen):
        page = devtools.Page("cs-CZ")
        self.addCleanup(page.close)
        page.emulate(screen.width, screen.height, screen.scale, screen.mobile, touch=True)
        page.navigate(self.server.url)
        return page, self.first_frame(page)

    def first_frame(self, page):
        label5 = (harness.LABEL5_AT[0], harness.LABEL5_AT[1], 40, 13)

        def drawn():
            if page.evaluate("document.documentElement.dataset.state") != "running":
                return None
            session = TouchSession(page)
            shot = session.shot(label5[0] + label5[2], label5[1] + label5[3])
            return session if shot.ink(label5, shot.at(2, 2)) else None

        return devtools.wait_for("the first frame", drawn)

    def check_fit(self, page, screen, session):
        """The whole canvas on the screen, as large as the room allows up to
        the designed size, at the device's pixels; no sideways scrolling."""
        seen = metrics(page)
        self.assertLessEqual(seen["scrollWidth"], seen["innerWidth"],
                             f"{screen}: the page scrolls sideways")
        self.assertGreaterEqual(min(seen["left"], seen["top"]), 0, f"{screen}: {seen}")
        self.assertLessEqual(seen["right"], seen["innerWidth"],
                             f"{screen}: the canvas's right edge is off the screen")
        self.assertLessEqual(seen["bottom"], seen["innerHeight"],
                             f"{screen}: the canvas's bottom is off the screen")
        room = min(SIZE[0], seen["innerWidth"] - 2 * seen["left"],
                   (seen["innerHeight"] - seen["top"] - seen["left"]) * SIZE[0] / SIZE[1])
        self.assertGreaterEqual(seen["width"], 0.85 * room,
                                f"{screen}: the window is smaller than it could be")
        self.assertAlmostEqual(seen["width"] / SIZE[0], seen["height"] / SIZE[1], delta=1 / SIZE[1],
                               msg=f"{screen}: the canvas is out of the window's proportions")
        # Qt's pixels are the screen's: the canvas's bitmap is its CSS size
        # in device pixels, so the browser does not scale it.
        self.assertEqual(seen["pixels"], [seen["width"] * screen.scale, seen["height"] * screen.scale],
                         f"{screen}: the canvas's pixels")
        # On the screen's pixels: a canvas between two device pixels is
        # drawn blended over both.
        corner = [seen["left"] * screen.scale, seen["top"] * screen.scale]
        self.assertTrue(all(abs(side - round(side)) < 1e-6 for side in corner),
                        f"{screen}: the canvas's corner is not on a device pixel: {corner}")
        self.assertEqual(seen["turnShown"], screen.turning_helps,
                         f"{screen}: the hint to turn the phone")
        if screen.turning_helps:
            self.assertIn("na šířku", page.heard("#turn"))
        self.assertEqual((session.left, session.top, session.css_size),
                         (seen["left"], seen["top"], (seen["width"], seen["height"])))

    def check_chart(self, screen, session, shot, product):
        """The chart of `product`, sharp: each device pixel of it shows one of
        the window's pixels, so only the chart's own colours where it is
        black, white and blue; and where the device has a whole number of
        pixels for each of the window's, the chart exactly, pixel by pixel,
        each pixel an equal block of them. (At a fractional scale Qt itself
        may leave a row of the frame out where it falls between device
        pixels; with fewer device pixels than the window's, as in a desktop
        window smaller than the window, pixels are necessarily left out.)"""
        if session.scale < 1:
            return
        left, top, right, bottom = session.device_rect(CHART_BARS)
        colours = {shot.image.pixel(x, y) for y in range(top, bottom) for x in range(left, right)}
        self.assertLessEqual(colours, {views.BLACK, views.WHITE, views.BLUE},
                             f"{screen}: blurred colours in the chart")
        self.assertIn(views.BLUE, colours, f"{screen}: no bars in the chart")
        scale = round(session.scale)
        if abs(session.scale - scale) > 1e-9:
            return
        self.assertEqual(views.chart_problems(shot, product), [], f"{screen}: the chart")
        x0, y0, width, height = harness.IMAGE1
        blurred = [(x, y) for y in range(y0, y0 + height) for x in range(x0, x0 + width)
                   if len({shot.image.pixel(scale * x + dx, scale * y + dy)
                           for dx in range(scale) for dy in range(scale)}) > 1]
        self.assertEqual(blurred[:10], [], f"{screen}: the chart's pixels are not equal blocks")

    def test_every_screen(self):
        for screen in SCREENS:
            with self.subTest(screen=screen.name):
                page, session = self.open(screen)
                self.check_fit(page, screen, session)
                width, height = session.css_size
                print(f"{screen}: the canvas {width:g} x {height:g} CSS pixels, "
                      f"{session.scale:.3f} device pixels per window pixel", file=sys.stderr)
                # Every button by a tap, each saying what it says on the desktop.
                _, product, _ = session.commands(4)
                shot = session.shot()
                self.check_chart(screen, session, shot, product)
                self.assertEqual(views.statistics_problems(shot), [], f"{screen}: the statistics")
                self.assertEqual(page.errors(), [])
                page.close()

    def test_turned_and_resized_while_running(self):
        for before, after in [(PHONE, PHONE_SIDEWAYS), (PHONE_SIDEWAYS, PHONE), (DESKTOP, SMALL_DESKTOP),
                              (LAPTOP, SMALL_LAPTOP)]:
            with self.subTest(before=before.name, after=after.name):
                page, session = self.open(before)
                _, product, _ = session.commands(4)
                # The matrix as the window has it now; the statistics hide.
                shown = session.after(lambda: session.click(harness.BUTTON2))
                devtools.wait_for("the whole credits line",
                                  lambda: not views.credits_problems(session.shot(), SIZE))
                size_before = session.css_size
                page.emulate(after.width, after.height, after.scale, after.mobile, touch=True)

                def refitted():
                    moved = TouchSession(page)
                    return moved if moved.css_size != size_before else None

                session = devtools.wait_for("the canvas fitted anew", refitted)
                self.check_fit(page, after, session)
                # The same program, not a new one: the same matrix, the chart
                # and the credits line drawn before, now at the new size.
                shot = session.shot()
                self.check_chart(after, session, shot, product)
                if session.scale >= 1:
                    self.assertEqual(views.credits_problems(shot, SIZE)
                                     + views.statistics_problems(shot, drawn=False), [],
                                     f"{after}: the window after it was {before}")
                self.assertEqual(session.after(lambda: session.click(harness.BUTTON2)), shown,
                                 f"the matrix after {before} became {after}")
                self.assertEqual(page.errors(), [])
                page.close()

    def test_slider_by_touch(self):
        page, session = self.open(PHONE)

        def slider(x):
            return session.point(x, SLIDER_ROW)

        # Dragged by its handle, from size 4 to the end of the groove, and
        # back to its start; every size on the way is said.
        page.drag(slider(HANDLE_AT[4]), slider(SLIDER[0] + SLIDER[2] - 1))
        devtools.wait_for("size 5 by the handle", lambda: session.said() == "Matice 5x5")
        page.drag(slider(HANDLE_AT[5]), slider(SLIDER[0]))
        devtools.wait_for("size 2 by the handle", lambda: session.said() == "Matice 2x2")
        # A tap on the groove beside the handle moves it one step that way.
        said = session.after(lambda: page.tap(*slider(HANDLE_AT[5])))
        self.assertEqual(said, "Matice 3x3")
        said = session.after(lambda: page.tap(*slider(HANDLE_AT[2])))
        self.assertEqual(said, "Matice 2x2")
        # The size the slider has set is the one the buttons use.
        said = session.after(lambda: session.click(harness.BUTTON1))
        self.assertEqual(said, "Byla vygenerována matice 2 x 2")
        self.assertEqual(page.errors(), [])

    def test_cancelled_touch(self):
        page, session = self.open(PHONE)
        # Inside Button1's edges: Button2 overlaps its bottom one and is
        # drawn anew as it takes the focus.
        x0, y0, width, height = harness.BUTTON1
        left, top, right, bottom = session.device_rect((x0 + 2, y0 + 2, width - 4, height - 4))

        def button1():
            image = session.shot().image
            return [image.pixel(x, y) for y in range(top, bottom) for x in range(left, right)]

        press_at = session.point(harness.BUTTON1[0] + 120, harness.BUTTON1[1] + 16)
        # Button1 let go after a tap: with the focus, under the finger's
        # last place, not pressed.
        session.after(lambda: page.tap(*press_at))
        let_go = button1()
        shown = session.after(lambda: session.click(harness.BUTTON2))
        page.touch("touchStart", [(*press_at, 0)])
        devtools.wait_for("Button1 drawn pressed", lambda: button1() != let_go)
        # The system takes the touch over, as an edge swipe does.
        page.touch("touchCancel", [])
        devtools.wait_for("Button1 let go", lambda: button1() == let_go)
        # No click: the matrix is still the one shown before. And the next
        # touch, by the same finger, is a tap as any other.
        again = session.after(lambda: session.click(harness.BUTTON2))
        self.assertEqual(again, shown, "the cancelled touch generated a new matrix")
        self.assertEqual(page.errors(), [])

if __name__ == "__main__":
    if FOLDER is None:
        sys.exit(__doc__)
    unittest.main()
