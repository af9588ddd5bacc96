# SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
# SPDX-License-Identifier: GPL-3.0-or-later

"""The toolkit's own texts in the window are Czech: the context menu of a
pane, opened with the right mouse button as a user does, lists its items in
the words of Qt's Czech translation, under the C locale too. Without that
translation (a toolkit whose translations folder lacks it) the program starts
all the same, shows the toolkit's English items and prints nothing.

Usage: test_translation.py PATH-TO-MATICE"""

import os
import shutil
import subprocess
import sys

import harness

MATICE = sys.argv[1]

# The items of a text pane's context menu as qtbase_cs.qm translates them
# (context QWidgetTextControl), accelerator marks removed.
CZECH = ["Zpět", "Znovu", "Vyjmout", "Kopírovat", "Vložit", "Smazat", "Vybrat vše"]
ENGLISH = ["Undo", "Redo", "Cut", "Copy", "Paste", "Delete", "Select All"]


def qt_path(name):
    return subprocess.run(["qtpaths6", "--query", name], check=True, stdout=subprocess.PIPE,
                          text=True).stdout.strip()


class TranslationTest(harness.SessionTest):
    @classmethod
    def setUpClass(cls):
        harness.require_tools("qtpaths6")
        harness.require_modules("pyatspi", "gi")
        super().setUpClass()

    def context_menu(self, program):
        """Starts the program, right-clicks Memo1 and returns the names of the
        menu's items, and the window."""
        # Imported here: libatspi reads the bus address when it loads.
        import pyatspi
        from gi.repository import GLib
        from screenreader import Reader
        # A popup menu is no child of the application in the AT-SPI tree;
        # screen readers meet it, as here, through the event of its showing.
        # The listener is registered before the program starts: the toolkit
        # sends only the events it has learnt someone listens to, and learns
        # of a later listener only when the registry's signal reaches it,
        # which on a busy machine can come after the menu has shown.
        menus = []

        def showing(event):
            try:
                if event.source.getRole() != pyatspi.ROLE_POPUP_MENU:
                    return
                items = [item.name.split("\t")[0] for item in event.source
                         if item.getRole() == pyatspi.ROLE_MENU_ITEM]
            except GLib.Error:  # an object gone before its event was read
                return
            menus.append(items)

        pyatspi.Registry.registerEventListener(showing, "object:state-changed:showing")
        self.addCleanup(pyatspi.Registry.deregisterEventListener, showing,
                        "object:state-changed:showing")
        window = self.session.start(program)
        Reader()  # the program is on the bus
        left, top, width, height = harness.MEMOS["Memo1"]
        x, y = window.device(left + width // 2, top + height // 2)
        self.session.run("xdotool", "mousemove", "--sync", str(x), str(y), "click", "3")

        def shown():
            while GLib.MainContext.default().iteration(False):
                pass
            return menus[0] if menus else None

        return harness.poll(shown, "Memo1's context menu to show over AT-SPI"), window

    def test_pane_menu_in_czech_whatever_the_locale(self):
        names, window = self.context_menu(MATICE)
        self.assertEqual(names, CZECH)
        window.close()

    def test_english_without_the_translation(self):
        # qt.conf beside the program points the toolkit's translations folder
        # at an empty one; everything else stays where the toolkit has it.
        folder = os.path.join(self.session.tmp, "no-translations")
        os.makedirs(os.path.join(folder, "empty"))
        program = shutil.copy(MATICE, folder)
        with open(os.path.join(folder, "qt.conf"), "w") as conf:
            conf.write("[Paths]\nPrefix=/usr\n"
                       f"Plugins={qt_path('QT_INSTALL_PLUGINS')}\n"
                       f"Translations={os.path.join(folder, 'empty')}\n")
        names, window = self.context_menu(program)
        self.assertEqual(names, ENGLISH)
        self.assertEqual(window.close(), "", "the program printed something")


if __name__ == "__main__":
    harness.main()
