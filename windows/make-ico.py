#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
# SPDX-License-Identifier: GPL-3.0-or-later
"""Packs the icon's PNG renderings into one Windows .ico file.

Every image is stored as PNG, which Windows reads in icons since Vista; the
sizes are taken from the PNG headers, so the .ico holds exactly the images
given, in the order given.

usage: make-ico.py OUTPUT.ico IMAGE.png...
"""
import struct
import sys

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def png_size(data, name):
    if data[:8] != PNG_SIGNATURE or data[12:16] != b"IHDR":
        sys.exit(f"make-ico.py: {name} is not a PNG file")
    return struct.unpack(">II", data[16:24])


def main(output, images):
    blobs = []
    for name in images:
        with open(name, "rb") as file:
            data = file.read()
        width, height = png_size(data, name)
        if width > 256 or height > 256:
            sys.exit(f"make-ico.py: {name} is larger than an icon may be (256 px)")
        blobs.append((width, height, data))
    header = struct.pack("<HHH", 0, 1, len(blobs))
    offset = len(header) + 16 * len(blobs)
    entries = b""
    for width, height, data in blobs:
        # 256 is written as 0: the field is one byte.
        entries += struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32,
                               len(data), offset)
        offset += len(data)
    with open(output, "wb") as file:
        file.write(header + entries + b"".join(data for _, _, data in blobs))


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__.split("\n\n")[-1])
    main(sys.argv[1], sys.argv[2:])
