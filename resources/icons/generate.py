#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
# SPDX-License-Identifier: GPL-3.0-or-later

"""Render the application icon to PNG files next to this script.

Draws the same rounded rectangles as matice.svg (256-unit coordinates)
with only the standard library, so building the icons needs no extra tools.
Without arguments it writes the committed sizes; the web build asks for the
page's bigger ones and the maskable one in a folder of its own.
"""
import argparse
import math
import os
import struct
import zlib

COLOURS = {  # palette index -> RGB; index 0 is transparent
    1: (0x9F, 0xB4, 0xD0),  # tile border
    2: (0xF4, 0xF7, 0xFC),  # tile face
    3: (0xD9, 0xE4, 0xF3),  # empty cell
    4: (0x2B, 0x6C, 0xD4),  # bar
}

# Bar heights as a fraction of the cell, row by row; uneven on purpose so
# the grid reads as a chart rather than a plain checkerboard.
HEIGHTS = [(0.45, 0.80, 0.60), (0.70, 0.35, 0.95), (0.55, 1.00, 0.40)]


def shapes(size):
    """Yield (colour, x, y, w, h, radius) in 256-unit space, back to front."""
    yield 1, 16, 16, 224, 224, 44
    yield 2, 24, 24, 208, 208, 36
    # A 3x3 grid turns to mush at 16 px, so tiny icons show its top-left
    # 2x2 corner with larger cells that land on whole pixels.
    count, cell, gap, origin = (3, 48, 12, 44) if size >= 24 else (2, 64, 32, 48)
    for row, heights in enumerate(HEIGHTS[:count]):
        for col, frac in enumerate(heights[:count]):
            x, y = origin + col * (cell + gap), origin + row * (cell + gap)
            yield 3, x, y, cell, cell, 8
            bar = round(cell * frac)
            yield 4, x, y + cell - bar, cell, bar, 8


# An icon the platform crops to its own shape (a circle, a squircle) keeps
# only a circle of 40 % of its width around the centre for sure: the tile's
# face fills the square to every edge, and the grid shrinks until its
# farthest corner, (84 - 8) * sqrt(2) + 8 units out, lies inside that circle.
MASKABLE_GRID = 0.86


def maskable_shapes(size):
    yield 2, 0, 0, 256, 256, 0
    for colour, x, y, w, h, r in list(shapes(size))[2:]:
        s = MASKABLE_GRID
        yield colour, 128 + (x - 128) * s, 128 + (y - 128) * s, w * s, h * s, r * s


def render(size, drawing=shapes):
    # Finer supersampling for tiny icons, where each edge pixel matters most.
    ss = 8 if size <= 48 else 4
    n = size * ss
    scale = n / 256
    samples = bytearray(n * n)
    for colour, x, y, w, h, r in drawing(size):
        # Snap edges to whole output pixels so small icons stay crisp
        # instead of smearing every cell boundary across two pixels.
        x0, y0, x1, y1 = (math.floor(v * size / 256 + 0.5) * ss
                          for v in (x, y, x + w, y + h))
        r = min(r * scale, (x1 - x0) / 2, (y1 - y0) / 2)
        for j in range(max(0, math.ceil(y0 - 0.5)), min(n, math.floor(y1 - 0.5) + 1)):
            cy = j + 0.5
            # Each rounded rect is convex, so every sample row is one span.
            dy = max(y0 + r - cy, cy - (y1 - r), 0.0)
            if dy > r:
                continue
            inset = r - math.sqrt(r * r - dy * dy)
            a = max(0, math.ceil(x0 + inset - 0.5))
            b = min(n - 1, math.floor(x1 - inset - 0.5))
            if a <= b:
                samples[j * n + a:j * n + b + 1] = bytes([colour]) * (b - a + 1)
    total = ss * ss
    rows = []
    for py in range(size):
        row = bytearray([0])  # PNG filter type "none"
        for px in range(size):
            counts = [0] * 5
            for j in range(py * ss, py * ss + ss):
                base = j * n + px * ss
                for c in samples[base:base + ss]:
                    counts[c] += 1
            covered = total - counts[0]
            if not covered:
                row += b"\0\0\0\0"
                continue
            # Average only covered samples so edges fade via alpha, not by
            # darkening towards the transparent black background.
            rgb = [sum(COLOURS[c][k] * counts[c] for c in COLOURS) for k in range(3)]
            row += bytes((v + covered // 2) // covered for v in rgb)
            row.append((covered * 255 + total // 2) // total)
        rows.append(bytes(row))
    return b"".join(rows)


def png(size, raw):
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    ihdr = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr)
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--folder", default=os.path.dirname(os.path.abspath(__file__)),
                        help="where to write the files (default: beside this script)")
    parser.add_argument("--maskable", type=int, action="append", default=[], metavar="SIZE",
                        help="also write matice-maskable-SIZE.png, the motif within the "
                             "central 80 %% on a face filling the square")
    parser.add_argument("sizes", type=int, nargs="*", default=[16, 24, 32, 48, 256])
    arguments = parser.parse_args()
    os.makedirs(arguments.folder, exist_ok=True)
    wanted = [(f"matice-{size}.png", size, shapes) for size in arguments.sizes]
    wanted += [(f"matice-maskable-{size}.png", size, maskable_shapes) for size in arguments.maskable]
    for name, size, drawing in wanted:
        with open(os.path.join(arguments.folder, name), "wb") as f:
            f.write(png(size, render(size, drawing)))


if __name__ == "__main__":
    main()
