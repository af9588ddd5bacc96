# SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
# SPDX-License-Identifier: GPL-3.0-or-later

"""The window through a real assistive-technology client: every component
with a role and a name a screen-reader user understands, the panes read after
fill, show and operations, the statistics and the chart's description after
the chart, buttons pressed
through their action and the size set through the slider's value, all
without touching the mouse or the keyboard.

Usage: test_accessibility.py PATH-TO-MATICE"""

import sys

import harness
from matrices import (aligned, average_text, product_with_transpose, spaced,
                      sum_with_transpose, transposed)
from screenreader import (BUTTONS, CHART, PANES, SIZE_EDIT, SLIDER, Reader,
                          parse_rows)

MATICE = sys.argv[1]


class AccessibilityTest(harness.SessionTest):
    def setUp(self):
        self.window = self.session.start(MATICE)
        self.addCleanup(self.window.close)
        self.reader = Reader()

    def pane(self, name):
        return self.reader.find("text", PANES[name])

    def test_every_component_has_a_role_and_a_name(self):
        expected = ([("label", f"Label{i}") for i in range(1, 5)]
                    + [("image", CHART), ("label", "Matice 4x4")]
                    + [("text", PANES[f"Memo{i}"]) for i in range(1, 5)]
                    + [("push button", caption) for caption in BUTTONS.values()]
                    + [("slider", SLIDER), ("text", SIZE_EDIT)])
        found = [(child.getRoleName(), child.name) for child in self.reader.children()]
        self.assertEqual(found, expected)

        labels = self.reader.labels()
        self.assertEqual([self.reader.showing(label) for label in labels],
                         [False] * 4 + [True], "only Label5 is on screen at the start")
        self.assertEqual([self.reader.text(self.pane(f"Memo{i}")) for i in range(1, 5)],
                         ["", "", "Memo1", "Memo1"])
        self.assertEqual(self.reader.find("image", CHART).description, "",
                         "the chart describes nothing while it shows nothing")
        self.assertEqual(self.reader.text(self.reader.find("text", SIZE_EDIT)), "4")
        value = self.reader.find("slider", SLIDER).queryValue()
        self.assertEqual((value.minimumValue, value.maximumValue, value.currentValue),
                         (2.0, 5.0, 4.0))

    def test_slider_value_sets_the_size_like_the_mouse(self):
        reader = self.reader
        slider = reader.find("slider", SLIDER).queryValue()
        edit = reader.find("text", SIZE_EDIT)
        # A size below the range ends at its bottom, as a drag to the left does.
        for wanted, shown in ((3, "3"), (1, "2"), (5, "5"), (2, "2")):
            slider.currentValue = wanted
            reader.wait_text(edit, lambda t, shown=shown: t == shown, f"Edit1 to show {shown}")
            harness.poll(lambda shown=shown: reader.labels()[4].name == f"Matice {shown}x{shown}",
                         f"Label5 to read Matice {shown}x{shown}")
            self.assertEqual(slider.currentValue, float(shown))
        reader.press(BUTTONS["fill"])
        reader.wait_text(self.pane("Memo1"), lambda t: t == "Byla vygenerována matice 2 x 2",
                         "the fill to announce a 2 x 2 matrix")

    def test_panes_and_statistics_read_after_each_command(self):
        reader = self.reader
        reader.find("slider", SLIDER).queryValue().currentValue = 3
        reader.wait_text(reader.find("text", SIZE_EDIT), lambda t: t == "3", "Edit1 to show 3")

        reader.press(BUTTONS["fill"])
        reader.wait_text(self.pane("Memo1"), lambda t: t == "Byla vygenerována matice 3 x 3",
                         "the fill's announcement")
        self.assertEqual([reader.text(self.pane(f"Memo{i}")) for i in (2, 3, 4)], [""] * 3)

        reader.press(BUTTONS["show"])
        rows = reader.wait_lines(PANES["Memo1"], "Byla vygenerována matice: ", 3)
        matrix = parse_rows(rows)
        self.assertEqual(rows, [spaced(row) for row in matrix])
        self.assertTrue(all(0 <= cell <= 8 for row in matrix for cell in row), matrix)

        reader.press(BUTTONS["operations"])
        mt = transposed(matrix)
        total = sum_with_transpose(matrix)
        product = product_with_transpose(matrix)
        self.assertEqual(reader.wait_lines(PANES["Memo4"], "Součin matic", 3),
                         [aligned(row) for row in product])
        self.assertEqual(reader.text(self.pane("Memo2")).split("\n"),
                         ["Transponovaná matice"] + [spaced(row) for row in mt])
        self.assertEqual(reader.text(self.pane("Memo3")).split("\n"),
                         ["Součet matic"] + [aligned(row) for row in total])

        reader.press(BUTTONS["chart"])
        cells = [cell for row in product for cell in row]
        expected = [f"Min = {min(cells)}", f"Max = {max(cells)}", f"Suma = {sum(cells)}",
                    "Pruměr = " + average_text(sum(cells), 3, ".")]
        statistics = reader.labels()[:4]
        harness.poll(lambda: [label.name for label in statistics] == expected
                     and all(reader.showing(label) for label in statistics),
                     f"the statistics {expected} on screen")
        # The bars from left to right: bar k shows cell [k % n][k // n].
        chart = reader.find("image", CHART)
        bars = ", ".join(str(product[k % 3][k // 3]) for k in range(9))
        self.assertEqual(chart.description,
                         "Sloupcový graf prvků matice součinů, hodnoty sloupců zleva: " + bars)

        # The statistics go off screen with the next show, and the fill
        # empties the result panes again.
        reader.press(BUTTONS["show"])
        harness.poll(lambda: not any(reader.showing(label) for label in statistics),
                     "the show to hide the statistics")
        self.assertEqual(reader.wait_lines(PANES["Memo1"], "Byla vygenerována matice: ", 3),
                         [spaced(row) for row in mt], "show lists the matrix as transposed")
        reader.press(BUTTONS["fill"])
        for name in ("Memo2", "Memo3", "Memo4"):
            reader.wait_text(self.pane(name), lambda t: t == "", f"the fill to empty {name}")
        self.assertEqual(chart.description, "", "the fill clears the chart's description")


if __name__ == "__main__":
    harness.main()
