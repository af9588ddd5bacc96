# SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
# SPDX-License-Identifier: GPL-3.0-or-later

"""The window as a screen reader meets it: through AT-SPI with pyatspi, on the
private session bus that harness.Session started. It reads names, roles,
states and texts, presses buttons through their action and sets the slider
through its value, as assistive technology does; it never looks at pixels."""

import harness

# Imported only when a reader starts (see Reader), but checked for at once.
harness.require_modules("pyatspi")


class Reader:
    def __init__(self):
        # Imported here: libatspi reads the bus address when it loads, and the
        # session sets it only when it starts.
        import pyatspi
        self.atspi = pyatspi
        self.frame = harness.poll(self._find_frame, "the window 'Matice' over AT-SPI")

    def _find_frame(self):
        try:
            for application in self.atspi.Registry.getDesktop(0):
                if application is None:
                    continue
                for child in application:
                    if child.getRole() == self.atspi.ROLE_FRAME and child.name == "Matice":
                        return child
        except Exception:  # the application may be half registered yet
            return None
        return None

    def children(self):
        return list(self.frame)

    def find(self, role_name, name):
        found = [c for c in self.frame if c.getRoleName() == role_name and c.name == name]
        if len(found) != 1:
            raise AssertionError(f"expected one {role_name} named {name!r}, found {len(found)}")
        return found[0]

    def labels(self):
        """Label1 to Label4, then Label5: their captions change, so they are
        found by role in the window's creation order, which is fixed."""
        labels = [c for c in self.frame if c.getRole() == self.atspi.ROLE_LABEL]
        if len(labels) != 5:
            raise AssertionError(f"expected 5 labels, found {[l.name for l in labels]}")
        return labels

    @staticmethod
    def text(accessible):
        return accessible.queryText().getText(0, -1)

    def showing(self, accessible):
        return accessible.getState().contains(self.atspi.STATE_SHOWING)

    def press(self, caption):
        button = self.find("push button", caption)
        action = button.queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        if "Press" not in names:
            raise AssertionError(f"button {caption!r} offers no Press action: {names}")
        if not action.doAction(names.index("Press")):
            raise AssertionError(f"button {caption!r} refused its Press action")

    def wait_text(self, accessible, condition, what):
        """Polls the text of `accessible` until condition(text) holds."""

        def current():
            text = self.text(accessible)
            return (text,) if condition(text) else None

        return harness.poll(current, what)[0]

    def wait_lines(self, pane_name, heading, rows):
        """Waits until the pane shows `heading` and `rows` lines after it and
        returns those lines."""
        pane = self.find("text", pane_name)
        text = self.wait_text(pane, lambda t: t.split("\n")[0] == heading
                              and len(t.split("\n")) == rows + 1,
                              f"{pane_name!r} to show {heading!r} and {rows} rows")
        return text.split("\n")[1:]


# Names and roles a screen reader should meet; the labels' names are their
# captions and are checked where the captions are known.
BUTTONS = {
    "fill": "Naplnění matice náhodnými hodnotami",
    "show": "Zobrazit matici",
    "operations": "Matematické operace s maticemi",
    "chart": "Nakreslit graf prvků matice",
}
PANES = {
    "Memo1": "Vygenerovaná matice",
    "Memo2": "Transponovaná matice",
    "Memo3": "Součet matic",
    "Memo4": "Součin matic",
}
SIZE_EDIT = "Velikost matice"
SLIDER = "Výběr velikosti matice"
CHART = "Graf prvků matice součinů"


def parse_rows(lines):
    """The numbers of pane rows, whitespace-separated."""
    return [[int(cell) for cell in line.split()] for line in lines]
