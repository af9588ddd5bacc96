# SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
# SPDX-License-Identifier: GPL-3.0-or-later

"""Waiting for a condition, never for a time: the one deadline of every
end-to-end wait."""

import os
import time

# Generous: under CI the program is built with AddressSanitizer and
# UndefinedBehaviorSanitizer and starts and paints several times slower.
# A program built for another processor runs under emulation, slower still;
# its build says by how much in MATICE_TEST_TIME_SCALE.
DEADLINE = 60.0 * float(os.environ.get("MATICE_TEST_TIME_SCALE") or 1)


def poll(condition, what, timeout=DEADLINE, interval=0.05):
    """Returns the first true value of condition(), or fails naming `what`
    once the deadline has passed."""
    end = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > end:
            raise AssertionError(f"gave up after {timeout:.0f} s waiting for {what}")
        time.sleep(interval)
