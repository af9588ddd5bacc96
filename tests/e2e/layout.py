# SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
# SPDX-License-Identifier: GPL-3.0-or-later

"""The window's designed layout at scale 1, in client pixels: its size, read
from src/window/clientsize.txt as the program is built with it, and the components'
rectangles (left, top, width, height) that the tests click and read."""

import os
import re

CLIENT_SIZE_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, os.pardir,
                                "src", "window", "clientsize.txt")


def _client_size():
    with open(CLIENT_SIZE_FILE, encoding="utf-8") as source:
        for line in source:
            match = re.fullmatch(r"(\d+)x(\d+)", line.strip())
            if match:
                return int(match.group(1)), int(match.group(2))
    raise AssertionError(f"{CLIENT_SIZE_FILE} holds no line WIDTHxHEIGHT")


CLIENT_SIZE = _client_size()

BUTTON1 = (256, 80, 249, 33)
BUTTON2 = (256, 112, 249, 33)
BUTTON3 = (256, 144, 249, 33)
BUTTON4 = (256, 176, 249, 33)
EDIT1 = (440, 33, 65, 27)
IMAGE1 = (256, 304, 249, 217)
MEMOS = {"Memo1": (32, 32, 209, 217), "Memo2": (32, 304, 209, 217),
         "Memo3": (520, 32, 209, 217), "Memo4": (520, 304, 209, 217)}
LABEL5_AT = (272, 30)
# Left-top corners of the statistics labels Label1 to Label4.
STATISTICS_AT = [(272, 214), (416, 214), (272, 236), (416, 236)]
