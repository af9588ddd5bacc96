# SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
# SPDX-License-Identifier: GPL-3.0-or-later

"""Random use of the real program on a real X server: a seeded sequence of
clicks at random points of the four buttons, slider keys, typing into the
panes and the size box, resizes from a few pixels to beyond the screen,
unmapping and mapping the window, and the timer ticking all along. After
every step the program must still run and answer, and show what the steps
imply: the size box and caption, each pane's heading and rows (unless the
user typed into it since), transpose, sum and product consistent with each
other, the statistics shown or hidden and matching the product, and on
screenshots the chart's pixels and the credits along the bottom.

X processes events in order, so after each step the test types a marker
into the size box and waits until it reads it back: by then the program has
handled everything the step sent.

Usage: test_randomuse.py PATH-TO-MATICE [SEED [STEPS]]"""

import random
import sys
import unittest

import harness
import views
from matrices import average_text, product_with_transpose, sum_with_transpose, transposed
from screenreader import PANES, SIZE_EDIT, Reader, parse_rows

MATICE = sys.argv[1]
SEED = int(sys.argv[2]) if len(sys.argv) > 2 else 6
STEPS = int(sys.argv[3]) if len(sys.argv) > 3 else 200

SCREEN = (1920, 1280)  # the harness's Xvfb screen
BUTTONS = [harness.BUTTON1, harness.BUTTON2, harness.BUTTON3, harness.BUTTON4]
HEADINGS = {"Memo2": "Transponovaná matice", "Memo3": "Součet matic", "Memo4": "Součin matic"}


def fits_screen(size):
    return size[0] <= SCREEN[0] and size[1] <= SCREEN[1]


class Expected:
    """What the window must show, as far as the steps decide it."""

    def __init__(self):
        self.size = 4
        self.edit = "4"
        self.dirty = {"Memo3", "Memo4"}  # still showing their design text
        self.last = {}  # pane name -> (command that wrote it last, size then)
        self.statistics = False
        # The product in ResultMatrix while it is known: all zeros until the
        # first operations, whatever the size.
        self.product = [[0] * 4 for _ in range(4)]
        self.operated = False
        self.charted = None


class RandomUseTest(unittest.TestCase):
    def setUp(self):
        self.session = harness.Session().__enter__()
        self.addCleanup(self.session.__exit__, None, None, None)
        self.window = self.session.start(MATICE)
        self.addCleanup(self.window.close)
        self.reader = Reader()
        self.random = random.Random(SEED)
        self.expected = Expected()
        self.mapped = True
        self.size = harness.CLIENT_SIZE
        self.history = []
        self.pointer = None

    # Steps ------------------------------------------------------------------

    def click_button(self):
        index = self.random.randrange(4)
        left, top, width, height = BUTTONS[index]
        # Not on the one-pixel overlap: which button lies on top there is
        # the toolkit's business and covered offscreen.
        x = self.random.randrange(left + 2, left + width - 2)
        y = self.random.randrange(top + 2, top + height - 2)
        self.click_at(x, y)
        self.history.append(f"click Button{index + 1} at ({x}, {y})")
        return ["fill", "show", "operations", "chart"][index]

    def press_slider_key(self):
        key, change = self.random.choice([("Left", -1), ("Right", 1), ("Home", -9),
                                          ("End", 9), ("Prior", 1), ("Next", -1)])
        # The slider comes just before the size box in the tab order.
        self.click_into(harness.EDIT1)
        self.window.key("shift+Tab", key)
        size = min(5, max(2, self.expected.size + change))
        if size != self.expected.size:
            self.expected.size = size
            self.expected.edit = str(size)
            self.expected.product = None if self.expected.operated else \
                [[0] * size for _ in range(size)]
        self.history.append(f"slider key {key}")

    def type_into_pane(self):
        name = self.random.choice(sorted(harness.MEMOS))
        left, top, width, height = harness.MEMOS[name]
        self.click_at(self.random.randrange(left + 4, left + width - 4),
                      self.random.randrange(top + 4, top + height - 4))
        text = "".join(self.random.choice("abxyz0123456789 ") for _ in range(self.random.randint(1, 6)))
        self.session.run("xdotool", "type", "--delay", "5", text)
        self.expected.dirty.add(name)
        self.history.append(f"typed {text!r} into {name}")
        return name, text

    def resize(self):
        width, height = self.random.choice([(1, 1), (40, 30), (300, 200), (2600, 1900),
                                            (1000, 700), harness.CLIENT_SIZE])
        self.session.run("xdotool", "windowsize", "--sync", self.window.id, str(width), str(height))
        self.size = (width, height)
        self.history.append(f"resized to {width} x {height}")

    def unmap(self):
        self.session.run("xdotool", "windowunmap", "--sync", self.window.id)
        self.mapped = False
        self.history.append("unmapped")

    def map(self):
        self.session.run("xdotool", "windowmap", "--sync", self.window.id)
        self.mapped = True
        self.history.append("mapped")

    def click_into(self, rect):
        left, top, width, height = rect
        self.click_at(self.random.randrange(left + 2, left + width - 2),
                      self.random.randrange(top + 2, top + height - 2))

    def click_at(self, x, y):
        dx, dy = self.window.device(x, y)
        if (dx, dy) == self.pointer:
            # A move to where the pointer already is never reports back, and
            # xdotool would wait for it.
            self.session.run("xdotool", "click", "1")
        else:
            self.session.run("xdotool", "mousemove", "--sync", str(dx), str(dy), "click", "1")
        self.pointer = (dx, dy)

    # Expectations -----------------------------------------------------------

    def command(self, name):
        expected = self.expected
        n = expected.size
        if name == "fill":
            expected.last.update(Memo1=("fill", n), Memo2=("empty", n), Memo3=("empty", n),
                                 Memo4=("empty", n))
            expected.dirty -= {"Memo1", "Memo2", "Memo3", "Memo4"}
            expected.statistics = False
            expected.charted = None
        elif name == "show":
            expected.last["Memo1"] = ("show", n)
            expected.dirty.discard("Memo1")
            expected.statistics = False
        elif name == "operations":
            expected.last.update(Memo2=("operations", n), Memo3=("operations", n),
                                 Memo4=("operations", n))
            expected.dirty -= {"Memo2", "Memo3", "Memo4"}
            expected.statistics = False
            expected.product = "pending"
            expected.operated = True
        elif name == "chart":
            expected.statistics = True
            expected.charted = expected.product

    def sync(self):
        """Types a marker at the end of the size box and waits to read it:
        every event sent before it has been handled by then."""
        self.click_into(harness.EDIT1)
        if len(self.expected.edit) < 12:
            self.window.key("End")
            self.expected.edit += "#"
        else:  # the markers would soon fill the box: replace them all
            self.window.key("ctrl+a")
            self.expected.edit = "#"
        self.session.run("xdotool", "type", "#")
        edit = self.reader.find("text", SIZE_EDIT)
        self.reader.wait_text(edit, lambda text: text == self.expected.edit,
                              f"the size box to read {self.expected.edit!r}")

    def pane_text(self, name):
        return self.reader.text(self.reader.find("text", PANES[name]))

    def check(self):
        expected = self.expected
        n = expected.size
        problems = []
        if self.window.process.poll() is not None:
            self.fail(f"the program ended: {self.session.log('matice')}")
        labels = self.reader.labels()
        if labels[4].name != f"Matice {n}x{n}":
            problems.append(f"Label5 reads {labels[4].name!r}, size is {n}")
        edit = self.reader.text(self.reader.find("text", SIZE_EDIT))
        if edit != expected.edit:
            problems.append(f"Edit1 reads {edit!r}, expected {expected.edit!r}")
        texts = {name: self.pane_text(name) for name in PANES}
        for name, text in texts.items():
            if name in expected.dirty:
                continue
            last, size = expected.last.get(name, (None, 0))
            lines = text.split("\n")
            if last == "empty" and text != "":
                problems.append(f"{name} is not empty: {text!r}")
            if last == "fill" and text != f"Byla vygenerována matice {size} x {size}":
                problems.append(f"{name} reads {text!r} after a fill at size {size}")
            if last == "show":
                rows = parse_rows(lines[1:])
                if lines[0] != "Byla vygenerována matice: " or len(rows) != size or \
                        any(len(row) != size or not all(0 <= v <= 8 for v in row) for row in rows):
                    problems.append(f"{name} lists {lines!r} at size {size}")
            if last == "operations" and (lines[0] != HEADINGS[name] or len(lines) != size + 1):
                problems.append(f"{name} shows {lines!r} after the operations at size {size}")
        if expected.product == "pending" and not problems:
            transpose = parse_rows(texts["Memo2"].split("\n")[1:])
            matrix = transposed(transpose)
            total = sum_with_transpose(matrix)
            product = product_with_transpose(matrix)
            if parse_rows(texts["Memo3"].split("\n")[1:]) != total:
                problems.append(f"the sum {texts['Memo3']!r} is not M + M^T of {matrix}")
            if parse_rows(texts["Memo4"].split("\n")[1:]) != product:
                problems.append(f"the product {texts['Memo4']!r} is not M x M^T of {matrix}")
            expected.product = product
            if expected.charted == "pending":
                expected.charted = product
        for index, label in enumerate(labels[:4]):
            if self.reader.showing(label) != (expected.statistics and self.mapped):
                problems.append(f"Label{index + 1} showing: {self.reader.showing(label)}")
        if expected.statistics and isinstance(expected.charted, list):
            cells = [v for row in expected.charted for v in row]
            names = [f"Min = {min(cells)}", f"Max = {max(cells)}", f"Suma = {sum(cells)}",
                     f"Pruměr = {average_text(sum(cells), len(expected.charted), '.')}"]
            if [label.name for label in labels[:4]] != names:
                problems.append(f"statistics {[l.name for l in labels[:4]]}, expected {names}")
        return problems

    def check_screen(self):
        """The chart's pixels when the charted product is known, and the
        credits drawing along the bottom: the window is on screen and alive."""
        def problems(shot):
            found = []
            charted = self.expected.charted
            if self.expected.statistics and isinstance(charted, list):
                found += views.chart_problems(shot, charted)
            # In the slots of the line's characters, below the panes and
            # the image: nothing else is drawn there.
            if fits_screen(self.size) and not any(views.credits_inked(shot, self.size)):
                found.append("no credits drawn along the bottom")
            return found

        self.window.wait_for(problems, "the chart and the credits on screen")

    # The run ----------------------------------------------------------------

    def test_random_use(self):
        for step in range(1, STEPS + 1):
            try:
                self.one_step()
            except AssertionError as error:
                raise AssertionError(f"seed {SEED}, step {step}, after "
                                     f"{'; '.join(self.history[-6:])}: {error}") from None

    def one_step(self):
        action = self.choose_action()
        if action == "map":
            self.map()
        elif action == "enlarge":
            # Nothing to click on a window this small; the user enlarges it.
            self.session.run("xdotool", "windowsize", "--sync", self.window.id,
                             *map(str, harness.CLIENT_SIZE))
            self.size = harness.CLIENT_SIZE
            self.history.append("back to the designed size")
        elif action == "button":
            self.command(self.click_button())
        elif action == "slider":
            self.press_slider_key()
        elif action == "type":
            name, text = self.type_into_pane()
        elif action == "resize":
            self.resize()
        elif action == "unmap":
            self.unmap()
        if self.window.process.poll() is not None:
            self.fail(f"the program ended: {self.session.log('matice')}")
        if not (self.mapped and self.large_enough()):
            return
        self.sync()
        self.assertEqual(self.check(), [])
        if action == "type":
            self.assertIn(text, self.pane_text(name))
        if action == "button" and self.history[-1].startswith("click Button4"):
            self.check_screen()

    def large_enough(self):
        return self.size[0] >= harness.CLIENT_SIZE[0] and self.size[1] >= harness.CLIENT_SIZE[1]

    def choose_action(self):
        if not self.mapped:
            return "map"
        if not self.large_enough():
            return self.random.choice(["enlarge", "enlarge", "resize", "unmap"])
        return self.random.choices(["button", "slider", "type", "resize", "unmap"],
                                   weights=[55, 15, 12, 10, 8])[0]


if __name__ == "__main__":
    harness.main()
