# SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
# SPDX-License-Identifier: GPL-3.0-or-later

"""What a blind learner hears from Orca, the real screen reader, while working
the window with the keyboard only under a Czech locale: the new size caption
when the slider moves, and after each button one sentence with the outcome
the window shows. The sentences are checked against the arithmetic: the rows
Orca reads after the show command give the matrix, from which the transpose,
sum, product and the four statistics that Orca must say next follow. Orca's
flat review of the window must leave the program's stderr empty.

Usage: test_screenreader.py PATH-TO-MATICE"""

import os
import re
import sys

import harness
from matrices import average_text, product_with_transpose, sum_with_transpose, transposed
from orca_session import TOOLS, OrcaSession
from screenreader import BUTTONS as BUTTON_NAMES
from screenreader import SLIDER

harness.require_tools(*TOOLS)
MATICE = sys.argv[1]

SIZE = 3
BUTTONS = list(BUTTON_NAMES.values())


def rows_sentence(heading, rows):
    return heading + ": " + ", ".join(" ".join(str(v) for v in row) for row in rows)


def bridge_leak_options(folder):
    """LeakSanitizer's options with the strict suppressions every test has
    (LSAN_OPTIONS' own file) and those for Qt's AT-SPI bridge after them,
    written together into `folder`, and with the stacks unwound fully, which
    the bridge's entries need (see screenreader-lsan.supp)."""
    return harness.full_stack_leak_options(
        folder, [os.path.join(os.path.dirname(os.path.abspath(__file__)),
                              "screenreader-lsan.supp")])


class ScreenReaderTest(harness.SessionTest):
    def setUp(self):
        self.reader = OrcaSession(self.session).__enter__()
        self.window = self.session.start(MATICE, dict(self.reader.czech,
                                                      LSAN_OPTIONS=bridge_leak_options(self.session.tmp)))
        # What a window manager does for a new window; there is none here.
        self.session.run("xdotool", "windowfocus", "--sync", self.window.id)
        self.heard = self.reader.wait_spoken("Vygenerovaná matice")

    def key(self, key, then):
        """Presses `key` and waits until Orca says `then`; returns that utterance."""
        self.window.key(key)
        self.heard = self.reader.wait_spoken(then, after=self.heard)
        return self.reader.spoken()[self.heard - 1]

    def announced(self, key, sentence):
        """Presses `key` and checks that Orca announces `sentence`, its last
        words, in an utterance of its own."""
        utterance = self.key(key, sentence)
        self.assertTrue(utterance.rstrip(".").endswith(sentence), utterance)
        return utterance

    def test_results_are_spoken_after_each_command(self):
        # From Memo1, where the focus starts, back over Edit1 to the slider.
        self.key("shift+Tab", "Velikost matice")
        self.key("shift+Tab", SLIDER)
        self.announced("Left", f"Matice {SIZE}x{SIZE}")
        for caption in reversed(BUTTONS):
            self.key("shift+Tab", caption)

        self.announced("space", f"Byla vygenerována matice {SIZE} x {SIZE}")

        self.key("Tab", BUTTONS[1])
        shown = self.key("space", "Byla vygenerována matice: ")
        listed = re.search(r"Byla vygenerována matice: ((?:[0-8] ?)+(?:, (?:[0-8] ?)+)*)",
                           shown)
        self.assertIsNotNone(listed, shown)
        matrix = [[int(v) for v in row.split()] for row in listed.group(1).split(", ")]
        self.assertEqual([len(row) for row in matrix], [SIZE] * SIZE, shown)

        total = sum_with_transpose(matrix)
        product = product_with_transpose(matrix)
        self.key("Tab", BUTTONS[2])
        self.announced("space", ". ".join([rows_sentence("Transponovaná matice",
                                                         transposed(matrix)),
                                           rows_sentence("Součet matic", total),
                                           rows_sentence("Součin matic", product)]))

        cells = [v for row in product for v in row]
        self.key("Tab", BUTTONS[3])
        self.announced("space", f"Min = {min(cells)}; Max = {max(cells)}; "
                                f"Suma = {sum(cells)}; Pruměr = {average_text(sum(cells), SIZE, ',')}")

        # Flat review of the current line and the next ones reads the panes.
        for key in ("KP_Up", "KP_Page_Up", "KP_Page_Up"):
            self.window.key(key)
            self.heard = self.reader.wait_spoken("", after=self.heard)
        self.window.key("KP_Home")
        self.reader.wait_spoken("", after=self.heard)
        # Qt 6.4 gives the reader only a short, fixed time to take or pass on a key; a
        # reader busy longer (a flat review on a loaded machine) makes Qt print
        # the error, handle the key itself, and later note the late reply that
        # finds no key waiting. That is between the toolkit and the reader;
        # anything else on stderr is the program's.
        toolkit_key_timing = ("QSpiApplication::keyEventError ",
                              "QSpiApplication::notifyKeyboardListenerCallback with no queued key")
        printed = [line for line in self.window.close().splitlines()
                   if line and not line.startswith(toolkit_key_timing)]
        self.assertEqual(printed, [])


if __name__ == "__main__":
    harness.main(warnings=None)
