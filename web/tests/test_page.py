# SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
# SPDX-License-Identifier: GPL-3.0-or-later

"""The web build's folder, served on 127.0.0.1 and used in a browser as a
person would: the window at its designed size on the page, every matrix size
and the four commands, checked against what the page's live region says (as
a screen reader would read it) and pixel by pixel on screenshots; the credits
line, also in a tab hidden and shown again; a Czech and an English browser
language; a device pixel ratio of 2; and the page's message where
WebAssembly or WebGL is switched off. The engine is chromium (headless, through the
DevTools protocol), webkit (WebKitGTK through WebKitWebDriver) or firefox
(through WebDriver BiDi), the last two each on an X display of its own;
what an engine cannot do is said in the run, and checked in the others.

Usage: test_page.py [--engine chromium|webkit|firefox] FOLDER"""

import sys
import time
import unittest

import pages  # first: it puts tests/e2e on the path
import harness
import matrices
import views

ENGINE = "chromium"
if len(sys.argv) > 2 and sys.argv[1] == "--engine":
    ENGINE = sys.argv.pop(2)
    sys.argv.pop(1)
FOLDER = sys.argv.pop(1) if len(sys.argv) > 1 else None
NBSP = "\u00a0"
SIZE = harness.CLIENT_SIZE
DESCRIPTION_START = "Sloupcový graf prvků matice součinů, hodnoty sloupců zleva: "
# Left of and right of the credits line, on its rows: never inked.
CREDITS_MARGINS = [(120, SIZE[1] - 44, 40, 8), (620, SIZE[1] - 44, 40, 8)]


def rows_text(matrix):
    return ", ".join(" ".join(str(value) for value in row) for row in matrix)


class Session:
    """The program on one page: input, announcements and screenshots."""

    def __init__(self, page, scale, backward_tab=True):
        self.page = page
        self.scale = scale
        # Whether Shift+Tab reaches the window as the key it is.
        self.backward_tab = backward_tab
        self.left, self.top, width, height = page.box("#window")
        self.css_size = (width, height)

    def said(self):
        return self.page.heard("#announcement")

    def after(self, action):
        """Does `action`, then waits for the live region's next sentence."""
        before = self.said()
        action()
        return pages.wait_for("an announcement", lambda: self.said() != before and self.said()) \
            .replace(NBSP, "").strip()

    def click(self, rect):
        left, top, width, height = rect
        self.page.click(self.left + left + width / 2, self.top + top + height / 2)

    def shot(self, width=SIZE[0], height=SIZE[1]):
        """A screenshot of the canvas from its top-left corner, the whole of
        it unless a smaller size is given."""
        image = self.page.screenshot(self.left, self.top, width, height)
        return pages.Shot(image, self.scale, SIZE)

    def commands(self, n, by_keyboard=False):
        """The four commands at size n; returns the matrix, its product with
        its transpose and the statistics sentence, having checked what each
        command said."""
        def press(button):
            return (lambda: self.page.key(" ")) if by_keyboard else (lambda: self.click(button))

        if by_keyboard and self.backward_tab:  # from the slider back to Button1
            for _ in range(4):
                self.page.key("Tab", shift=True)
            said = self.after(press(harness.BUTTON1))
        else:  # by mouse, which also gives Button1 the focus
            said = self.after(lambda: self.click(harness.BUTTON1))
        expect(said == f"Byla vygenerována matice {n} x {n}", f"Button1 said {said!r}")
        if by_keyboard:
            self.page.key("Tab")
        said = self.after(press(harness.BUTTON2))
        heading, _, rows = said.partition(": ")
        expect(heading == "Byla vygenerována matice", f"Button2 said {said!r}")
        matrix = [[int(value) for value in row.split()] for row in rows.split(", ")]
        expect(len(matrix) == n and all(len(row) == n and all(0 <= v <= 8 for v in row)
                                        for row in matrix), f"not a {n} x {n} matrix: {said!r}")
        if by_keyboard:
            self.page.key("Tab")
        said = self.after(press(harness.BUTTON3))
        product = matrices.product_with_transpose(matrix)
        expected = ". ".join([f"Transponovaná matice: {rows_text(matrices.transposed(matrix))}",
                              f"Součet matic: {rows_text(matrices.sum_with_transpose(matrix))}",
                              f"Součin matic: {rows_text(product)}"])
        expect(said == expected, f"Button3 said {said!r}, expected {expected!r}")
        if by_keyboard:
            self.page.key("Tab")
        statistics = self.after(press(harness.BUTTON4))
        description = self.page.heard("#description")
        values = [product[k % n][k // n] for k in range(n * n)]
        expect(description == DESCRIPTION_START + ", ".join(map(str, values)),
               f"the chart's description is {description!r} for the product {product}")
        return matrix, product, statistics

    def to_slider(self):
        """Gives the slider the focus by keyboard: back from the size field
        or, where Shift+Tab does not reach the window, on from Button1
        (pressed by mouse, which makes a matrix and says so)."""
        if self.backward_tab:
            self.click(harness.EDIT1)
            self.page.key("Tab", shift=True)
        else:
            self.after(lambda: self.click(harness.BUTTON1))
            for _ in range(4):
                self.page.key("Tab")

    def slider_to(self, n, key):
        said = self.after(lambda: self.page.key(key))
        expect(said == f"Matice {n}x{n}", f"the slider said {said!r} for size {n}")


def expect(condition, message):
    if not condition:
        raise AssertionError(message)


def credits_front(shot):
    """How far the credits line's first round has come: the characters up to
    the last one drawn. With it, whether the drawn ones are exactly the line's
    first ones, each in its place (a blank shows no ink)."""
    inked = views.credits_inked(shot, SIZE)
    front = max((k + 1 for k, ink in enumerate(inked) if ink), default=0)
    expected = [char != " " for char in views.CREDITS[:front]] + [False] * (len(inked) - front)
    return front, inked == expected


def statistics_sentence(product, point):
    n = len(product)
    cells = [value for row in product for value in row]
    return (f"Min = {min(cells)}; Max = {max(cells)}; Suma = {sum(cells)}; "
            f"Pruměr = {matrices.average_text(sum(cells), n, point)}")


class Engine:
    """How the test gets a page of its engine: chromium headless, the others
    on a display of their own, started once for the run."""

    def __init__(self, name):
        self.name = name
        self.display = None
        if name == "chromium":
            import devtools
            self.driver = devtools
        else:
            self.display = pages.Display()
            if name == "webkit":
                import webdriver
                self.driver = webdriver
            else:
                import bidi
                self.driver = bidi
        self.page_class = self.driver.Page
        self.noted = set()

    def page(self, language, scale=1, webassembly=True, webgl=True):
        """A page of the engine's, to be opened at `scale`."""
        if self.display is None:
            page = self.driver.Page(language, webassembly=webassembly, webgl=webgl)
        elif self.name == "webkit":
            page = self.driver.Page(self.display, language, scale=scale)
        else:
            page = self.driver.Page(self.display, language, webassembly=webassembly, webgl=webgl)
        for note in page.notes:
            self.note(note)
        return page

    def lacks(self, facility):
        return self.page_class.lacks.get(facility)

    def note(self, text):
        """Says once in the run what this engine does otherwise."""
        if text not in self.noted:
            self.noted.add(text)
            print(f"{self.page_class.engine}: {text}", file=sys.stderr)

    def close(self):
        if self.display is not None:
            self.display.close()


class WebPage(unittest.TestCase):
    matrices_seen = []

    @classmethod
    def setUpClass(cls):
        cls.server = pages.Server(FOLDER)
        cls.addClassCleanup(cls.server.close)
        cls.engine = Engine(ENGINE)
        cls.addClassCleanup(cls.engine.close)

    def without(self, facility, instead=None):
        """Whether this engine lacks `facility`; says so, and what the run
        does instead, if it does."""
        reason = self.engine.lacks(facility)
        if reason:
            self.engine.note(f"{reason}; {instead}" if instead else reason)
        return bool(reason)

    def open(self, language, scale=1):
        page = self.engine.page(language, scale)
        self.addCleanup(page.close)
        asked = page.open(self.server.url, scale)
        # The first frame: Label5's caption drawn, as against the window's
        # grey at its top-left corner.
        label5 = (harness.LABEL5_AT[0], harness.LABEL5_AT[1], 40, 13)

        def first_frame():
            try:
                session = Session(page, scale, backward_tab=not self.without(
                    "backward tab", "the slider is reached on from Button1, pressed by mouse, and "
                                    "at size 2 the keyboard presses Button2 to Button4"))
                # Just enough of the canvas to hold Label5's caption.
                shot = session.shot(label5[0] + label5[2], label5[1] + label5[3])
            except AssertionError:  # the canvas is not laid out yet
                return None
            # Before the program starts, the canvas is hidden or at a
            # browser's default size, and ink there is the page's own.
            if session.css_size != SIZE:
                return None
            return session if shot.ink(label5, shot.at(2, 2)) else None

        session = pages.wait_for("the first frame", first_frame)
        print(f"{language} at {scale}: first frame {time.monotonic() - asked:.2f} s after navigation",
              file=sys.stderr)
        attributes = page.attributes("#window")
        self.assertEqual((int(attributes["width"]), int(attributes["height"])),
                         (SIZE[0] * scale, SIZE[1] * scale), "the canvas's pixels")
        return page, session

    def credits_line(self, session):
        """Waits for the credits line to be drawn whole at its place, and
        checks its colour; prints the rate it grew at."""
        def inked():
            return sum(views.credits_inked(session.shot(), SIZE))

        characters = len(views.CREDITS) - views.CREDITS.count(" ")
        first = pages.wait_for("the credits line's first character", inked)
        since = time.monotonic()
        pages.wait_for("the whole credits line",
                       lambda: not views.credits_problems(session.shot(), SIZE))
        rate = (characters - first) / (time.monotonic() - since)
        print(f"credits line: about {rate:.1f} characters a second", file=sys.stderr)
        shot = session.shot()
        paper = views.background(shot)
        self.assertEqual(views.credits_problems(shot, SIZE), [])
        for slot in views.credits_slots(shot, SIZE):
            for x, y in shot.ink(slot, paper):
                r, g, b = shot.at(x, y)
                self.assertTrue(g == b and r >= g, f"credits ink ({x},{y}) is {(r, g, b)}, not red")
        for margin in CREDITS_MARGINS:
            self.assertEqual(shot.ink(margin, paper), [], "ink beside the credits line")

    def test_czech_browser(self):
        page, session = self.open("cs-CZ")
        self.credits_line(session)
        # Clicks on the window's background, as a person clicks about, leave
        # the credits line as it is.
        for x, y in [views.BACKGROUND_AT, (150, 270), (600, 280), (700, 20)]:
            session.click((x, y, 1, 1))
        self.assertEqual(views.credits_problems(session.shot(), SIZE), [],
                         "the credits line after clicks")

        # The slider by keyboard, from the size field, then every size.
        session.to_slider()
        session.slider_to(2, "Home")
        averages = []
        for n in range(2, 6):
            if n > 2:
                page.key("Tab")  # from Button4 to the slider
                session.slider_to(n, "ArrowRight")
            matrix, product, statistics = session.commands(n, by_keyboard=(n == 2))
            self.assertEqual(statistics, statistics_sentence(product, ","))
            problems = views.charted_problems(session.shot(), product, SIZE)
            self.assertEqual(problems, [], f"the chart at size {n}")
            averages.append(statistics)
        for _ in range(10):  # until an average shows its decimal comma
            if any("," in average.rpartition("=")[2] for average in averages):
                break
            matrix, product, statistics = session.commands(5)
            self.assertEqual(statistics, statistics_sentence(product, ","))
            averages.append(statistics)
        self.matrices_seen.append(matrix)
        self.assertEqual(page.errors(), [])

    def test_english_browser_at_double_density(self):
        page, session = self.open("en-US", scale=2)
        session.to_slider()
        session.slider_to(5, "End")
        for _ in range(10):  # until an average shows its decimal point
            matrix, product, statistics = session.commands(5)
            self.assertEqual(statistics, statistics_sentence(product, "."))
            if "." in statistics.rpartition("=")[2]:
                break
        shot = session.shot()
        self.assertEqual(views.charted_problems(shot, product, SIZE, credits=False), [])
        # As sharp as a desktop at scale 2: each pixel of the chart and of the
        # credits line is a block of 2 x 2 equal screen pixels, not a blur.
        pages.wait_for("the whole credits line",
                       lambda: not views.credits_problems(session.shot(), SIZE))
        shot = session.shot()
        areas = [harness.IMAGE1] + views.credits_slots(shot, SIZE)
        blurred = [(x, y) for left, top, width, height in areas
                   for y in range(top, top + height) for x in range(left, left + width)
                   if len({shot.image.pixel(2 * x + dx, 2 * y + dy)
                           for dx in (0, 1) for dy in (0, 1)}) > 1]
        self.assertEqual(blurred[:10], [], "pixels drawn as blurred blocks at scale 2")
        # A new page load, a new matrix.
        for seen in self.matrices_seen:
            self.assertNotEqual(matrix, seen, "the same 5 x 5 matrix after a new page load")
        self.assertEqual(page.errors(), [])

    def test_hidden_tab(self):
        # Hidden while the credits line's first round is drawn: each timer
        # run draws a character, so how far the line has come counts the runs.
        page, session = self.open("cs-CZ")
        page.start_timer()
        line = len(views.CREDITS)

        # The timer's runs are read just before each screenshot they are
        # compared with, and just after the last one: they then count every
        # tick between the two.
        def drawn():
            runs = len(page.timer_runs())
            shot = session.shot()
            return (shot, runs) if credits_front(shot)[0] else None

        shot, runs_before = pages.wait_for("the credits line's first character", drawn)
        front_before, in_place = credits_front(shot)
        self.assertTrue(in_place, "the credits line before the page is hidden")
        page.hide()
        hidden_at = page.evaluate("performance.now()")

        def hidden_runs():
            runs = [run for run in page.timer_runs() if run > hidden_at]
            return runs if len(runs) >= 4 else None

        runs = pages.wait_for("four runs of a timer in the hidden tab", hidden_runs)
        # The first run may be one due when the page was hidden. The browser
        # wakes a hidden tab on whole seconds, so a run that was late gets
        # less than a second to the next one: half a second apart is still
        # five times fewer runs than a shown tab has.
        gaps = [later - earlier for earlier, later in zip(runs[1:], runs[2:])]
        if not self.without("slowed hidden timers", "the hidden page's timer is not checked "
                                                    "for a second's pace, the rest is"):
            self.assertTrue(all(gap >= 500 for gap in gaps),
                            f"a hidden tab's 100 ms timer ran {gaps} ms apart, not about a second")
        page.show()

        # Shown again: nothing drawn while hidden is lost, nothing is drawn
        # afresh from the line's start.
        shown = session.shot()
        front_shown, in_place = credits_front(shown)
        self.assertTrue(in_place, "the credits line when the page is shown again")
        self.assertGreaterEqual(front_shown, front_before,
                                "characters drawn before the page was hidden are gone")
        # It goes on from there, without a burst of the characters it missed
        # at ten a second: no more characters than the page's own timer ran,
        # give or take a run at either end and a blank drawn as nothing. A
        # burst runs on past the line's end and redraws it from its start,
        # which leaves every character inked.
        going_on = pages.wait_for(
            "the credits line going on",
            lambda: (lambda shot: shot if views.credits_pixels(shot, SIZE)
                     != views.credits_pixels(shown, SIZE) else None)(session.shot()))
        runs = len(page.timer_runs()) - runs_before
        front, in_place = credits_front(going_on)
        self.assertTrue(in_place, "the credits line after the page was shown again")
        self.assertTrue(front > front_shown or front == line, "the credits line did not go on")
        self.assertLessEqual(front - front_before, runs + 3,
                             f"{front - front_before} characters drawn for {runs} timer runs")
        pages.wait_for("the whole credits line",
                       lambda: not views.credits_problems(session.shot(), SIZE))
        self.assertEqual(page.errors(), [])

    def test_message_without_webassembly(self):
        if self.without("no webassembly"):
            self.skipTest(f"{self.engine.page_class.engine} cannot switch WebAssembly off")
        page = self.engine.page("cs-CZ", webassembly=False)
        self.addCleanup(page.close)
        page.open(self.server.url)
        message = pages.wait_for("the page's message", lambda: page.heard("#failure"))
        self.assertIn("WebAssembly", message)
        self.assertIn("hidden", page.attributes("#window"), "the canvas shows without WebAssembly")
        self.assertEqual(page.errors(), [])

    def test_message_without_webgl(self):
        # Qt draws nothing without WebGL and says nothing either: only the
        # loader's check (in a worker, then on the page) tells the reader.
        if self.without("no webgl"):
            self.skipTest(f"{self.engine.page_class.engine} cannot switch WebGL off here")
        page = self.engine.page("cs-CZ", webgl=False)
        self.addCleanup(page.close)
        page.open(self.server.url)
        message = pages.wait_for("the page's message", lambda: page.heard("#failure"))
        self.assertIn("WebGL", message)
        self.assertIn("hidden", page.attributes("#window"), "the canvas shows without WebGL")
        self.assertEqual(page.evaluate("document.documentElement.dataset.state"), "failed")
        self.assertEqual(page.errors(), [])


if __name__ == "__main__":
    if FOLDER is None:
        sys.exit(__doc__)
    unittest.main()
