# SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
# SPDX-License-Identifier: GPL-3.0-or-later

"""Screenshots as pixels, and the ones kept when a check fails."""

import os
import re
import subprocess
import sys
import tempfile

class Image:
    """A screenshot as 8-bit RGB pixels, read from ImageMagick's PPM."""

    def __init__(self, ppm):
        match = re.match(rb"P6\s+(\d+)\s+(\d+)\s+(\d+)\s", ppm)
        if match is None or match.group(3) != b"255":
            raise AssertionError("screenshot is not an 8-bit PPM")
        self.width, self.height = int(match.group(1)), int(match.group(2))
        self.data = ppm[match.end():]
        self.ppm = ppm

    def pixel(self, x, y):
        offset = 3 * (y * self.width + x)
        return tuple(self.data[offset:offset + 3])

    def save(self, path):
        """Writes a PNG without time stamps, so the same pixels give the same file."""
        with tempfile.NamedTemporaryFile(suffix=".ppm") as ppm:
            ppm.write(self.ppm)
            ppm.flush()
            subprocess.run(["convert", ppm.name, "-strip", "png:" + path], check=True)


# Where screenshots are kept when no folder is given: made on first use,
# readable by this user alone, so no other user can place or read a file there.
_private_folder = None


def _artifacts_folder():
    global _private_folder
    folder = os.environ.get("MATICE_E2E_ARTIFACTS")
    if folder:
        os.makedirs(folder, exist_ok=True)
        return folder
    if _private_folder is None:
        _private_folder = tempfile.mkdtemp(prefix="matice-e2e-screenshots-")
    return _private_folder


def keep_for_inspection(image, what):
    """Saves `image` as a PNG named after `what` and says where."""
    folder = _artifacts_folder()
    name = re.sub(r"[^A-Za-z0-9]+", "-", what).strip("-")[:60] or "screenshot"
    path = os.path.join(folder, name + ".png")
    image.save(path)
    print(f"screenshot kept: {path}", file=sys.stderr)
