# SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
# SPDX-License-Identifier: GPL-3.0-or-later

"""LeakSanitizer's options for a program some of whose toolkit's leaks are
told apart from the program's own only by their whole stacks. By default
LeakSanitizer follows frame pointers, which Qt's libraries and the system's
graphics and D-Bus libraries do not keep: a stack then ends at the first
frame inside them, named by its library alone, or by nothing once that
library has been unloaded. Unwound fully, the stack reaches the toolkit's
frame that made the call, which stays loaded and named."""

import os


def full_stack_leak_options(folder=None, extra_lists=()):
    """LSAN_OPTIONS as this test was given them, with every allocation's
    stack unwound fully (fast_unwind_on_malloc=0). With `extra_lists`, the
    suppressions of LSAN_OPTIONS' own file (the strict list every test has)
    and those files after them, written together into `folder`."""
    options = [o for o in os.environ.get("LSAN_OPTIONS", "").split(":")
               if o and not o.startswith("fast_unwind_on_malloc=")]
    if extra_lists:
        lists = [o.split("=", 1)[1] for o in options if o.startswith("suppressions=")]
        combined = os.path.join(folder, "lsan.supp")
        with open(combined, "w", encoding="utf-8") as out:
            for path in [*lists, *extra_lists]:
                with open(path, encoding="utf-8") as suppressions:
                    out.write(suppressions.read() + "\n")
        options = [f"suppressions={combined}",
                   *[o for o in options if not o.startswith("suppressions=")]]
    return ":".join([*options, "fast_unwind_on_malloc=0"])
