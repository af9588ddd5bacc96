#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
# SPDX-License-Identifier: GPL-3.0-or-later
"""Measures the web build against the floor (the bench's bare window built
for the browser and served by the same page), alternately in one chromium
run each, headless with software WebGL, and prints a Markdown table: the
download, raw and compressed; the time from navigation to the first frame;
the renderer's resident memory; and the CPU time the browser's processes
spend per tick while the window idles with its ticker running. Nothing is
asserted.

Usage: web_measure.py MATICE-SITE FLOOR-SITE [LOADS [IDLE-SECONDS]]"""

import os
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
import devtools  # noqa: E402

# What a browser downloads to show the page; the compressed copies are what
# a server that sends them transfers.
DOWNLOAD = ["index.html", "matice-page.js", "matice-page.css", "matice.png", "matice.js", "matice.wasm"]
TICKS_PER_SECOND = 10
CLOCK_TICKS = os.sysconf("SC_CLK_TCK")


def download(site):
    raw = sum(os.path.getsize(os.path.join(site, name)) for name in DOWNLOAD)
    packed = sum(os.path.getsize(os.path.join(site, name + ".gz"))
                 if os.path.exists(os.path.join(site, name + ".gz"))
                 else os.path.getsize(os.path.join(site, name)) for name in DOWNLOAD)
    return raw, packed, os.path.getsize(os.path.join(site, "matice.wasm"))


def processes(page):
    info = page.call("SystemInfo.getProcessInfo", session=None)["processInfo"]
    return {entry["id"]: entry["type"] for entry in info}


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rpartition(")")[2].split()
    return (int(fields[11]) + int(fields[12])) / CLOCK_TICKS


def resident_mib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024
    return 0.0


def one_load(url, idle_seconds):
    page = devtools.Page("cs-CZ")
    try:
        asked = page.open(url)

        def window_drawn():
            try:
                left, top, _, _ = page.box("#window")
                return page.screenshot(left + 1, top + 1, 4, 4).pixel(1, 1) != (255, 255, 255)
            except AssertionError:
                return False

        devtools.wait_for("the first frame", window_drawn)
        first_frame = time.monotonic() - asked
        time.sleep(2)  # settles before the idle span is measured
        pids = processes(page)
        before = {pid: cpu_seconds(pid) for pid, kind in pids.items() if kind in ("renderer", "gpu")}
        started = time.monotonic()
        time.sleep(idle_seconds)
        spent = sum(cpu_seconds(pid) - used for pid, used in before.items())
        elapsed = time.monotonic() - started
        renderer = max((resident_mib(pid) for pid, kind in pids.items() if kind == "renderer"),
                       default=0.0)
        return first_frame, renderer, 1000 * spent / (elapsed * TICKS_PER_SECOND)
    finally:
        page.close()


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    sites = {"Matice": sys.argv[1], "floor": sys.argv[2]}
    loads = int(sys.argv[3]) if len(sys.argv) > 3 else 5
    idle_seconds = float(sys.argv[4]) if len(sys.argv) > 4 else 10
    servers = {name: devtools.Server(site) for name, site in sites.items()}
    results = {name: [] for name in sites}
    try:
        for _ in range(loads):
            for name in sites:
                results[name].append(one_load(servers[name].url, idle_seconds))
    finally:
        for server in servers.values():
            server.close()

    def median(name, index):
        return statistics.median(run[index] for run in results[name])

    rows = []
    sizes = {name: download(site) for name, site in sites.items()}
    for label, index, unit, scale in [("download, raw", 0, "MB", 1e-6),
                                      ("download, gzip", 1, "MB", 1e-6),
                                      ("matice.wasm, raw", 2, "MB", 1e-6)]:
        matice, floor = sizes["Matice"][index] * scale, sizes["floor"][index] * scale
        rows.append((label, f"{matice:.2f} {unit}", f"{floor:.2f} {unit}", matice / floor))
    for label, index, unit, digits in [("navigation to first frame (median)", 0, "s", 2),
                                       ("renderer resident memory (median)", 1, "MiB", 0),
                                       ("CPU per tick, renderer and GPU (median)", 2, "ms", 2)]:
        matice, floor = median("Matice", index), median("floor", index)
        rows.append((label, f"{matice:.{digits}f} {unit}", f"{floor:.{digits}f} {unit}",
                     matice / floor if floor else float("nan")))
    print("| | Matice | floor | ratio |")
    print("|---|---:|---:|---:|")
    for label, matice, floor, ratio in rows:
        print(f"| {label} | {matice} | {floor} | {ratio:.2f} |")
    print()
    print(f"{loads} loads of each, alternately; idle span {idle_seconds:g} s after 2 s of settling;"
          f" first frames: Matice {', '.join(f'{r[0]:.2f}' for r in results['Matice'])} s,"
          f" floor {', '.join(f'{r[0]:.2f}' for r in results['floor'])} s.")
    return 0


if __name__ == "__main__":
    sys.exit(main())
