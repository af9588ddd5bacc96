#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
# SPDX-License-Identifier: GPL-3.0-or-later
"""Measures the web build against the floor (the bench's bare window built
for the browser and served by the same page), alternately in one chromium
run each, headless with software WebGL, and prints a Markdown table: the
download, raw and compressed; the time from navigation to the first frame;
the renderer's resident memory; and the CPU time the browser's processes
spend per tick while the window idles with its ticker running. No figure is
asserted; a load whose page failed, or whose window stopped ticking, ends the
run instead of giving figures.

Usage: web_measure.py MATICE-SITE FLOOR-SITE [LOADS [IDLE-SECONDS]]"""

import os
import re
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
import devtools  # noqa: E402

# What a browser downloads to show the page; the compressed copies are what
# a server that sends them transfers.
DOWNLOAD = ["index.html", "matice-page.js", "matice-page.css", "matice.png", "matice.js", "matice.wasm"]
TICKS_PER_SECOND = 10
# The canvas's width in pixels once the program has sized it, at a device
# pixel ratio of 1: the client width the program is built with.
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src", "clientsize.txt")) as sizes:
    WIDTH = int(next(line for line in sizes if re.fullmatch(r"\d+x\d+\n?", line)).split("x")[0])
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


def page_state(page):
    """What the page's loader says: "running", "failed" or "" while it loads."""
    # Nothing at all while the navigation replaces the document.
    return page.call("Runtime.evaluate", {
        "expression": "document.documentElement.dataset.state || ''",
        "returnByValue": True})["result"].get("value", "")


def one_load(url, idle_seconds):
    page = devtools.Page("cs-CZ")
    try:
        asked = page.open(url)

        # The window's grey at the canvas's top-left corner, once Qt has
        # given the canvas the window's size (before that it is hidden under
        # the page's white progress panel, or at a browser's default size).
        def window_drawn():
            if page_state(page) == "failed":
                raise AssertionError(f"the page at {url} failed: {page.errors()}")
            try:
                if page.attributes("#window").get("width") != str(WIDTH):
                    return False
                left, top, _, _ = page.box("#window")
                return page.screenshot(left + 1, top + 1, 4, 4).pixel(1, 1) != (255, 255, 255)
            except AssertionError:
                return False

        devtools.wait_for("the first frame", window_drawn)
        first_frame = time.monotonic() - asked
        time.sleep(2)  # settles before the idle span is measured
        left, top, width, height = page.box("#window")
        shown_before = page.screenshot(left, top, width, height).raw
        # SystemInfo names the GPU process "GPU"; every renderer counts, the
        # page's and any spare one the browser keeps.
        pids = processes(page)
        before = {pid: cpu_seconds(pid) for pid, kind in pids.items()
                  if kind.lower() in ("renderer", "gpu")}
        if not any(kind.lower() == "gpu" for kind in pids.values()):
            raise AssertionError(f"no GPU process among {sorted(pids.values())}")
        started = time.monotonic()
        time.sleep(idle_seconds)
        spent = sum(cpu_seconds(pid) - used for pid, used in before.items())
        elapsed = time.monotonic() - started
        renderer = max((resident_mib(pid) for pid, kind in pids.items() if kind == "renderer"),
                       default=0.0)
        # The figures count only if the window was running and ticking all
        # along: a failed page idles far more cheaply than a working one.
        if page_state(page) != "running" or page.errors():
            raise AssertionError(f"the page at {url} is {page_state(page)!r}: {page.errors()}")
        if page.screenshot(left, top, width, height).raw == shown_before:
            raise AssertionError(f"the window at {url} drew nothing in {idle_seconds:g} s")
        return first_frame, renderer, 1000 * spent / (elapsed * TICKS_PER_SECOND)
    finally:
        page.close()


def load_average():
    with open("/proc/loadavg") as loadavg:
        return " ".join(loadavg.read().split()[:3])


def row(label, matice, floor, shown_matice, shown_floor, target="", met=None):
    """One row as scripts/bench writes them: the figures, their ratio, the
    aim and whether it is met (`met` takes the ratio; None shows a figure for
    context)."""
    ratio = matice / floor if floor else None
    verdict = "" if met is None else ("yes" if met(ratio) else "**no**")
    shown_ratio = f"{ratio:.2f}" if ratio is not None else ""
    return f"| {label} | {shown_matice} | {shown_floor} | {shown_ratio} | {target} | {verdict} |"


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    sites = {"Matice": sys.argv[1], "floor": sys.argv[2]}
    loads = int(sys.argv[3]) if len(sys.argv) > 3 else 5
    idle_seconds = float(sys.argv[4]) if len(sys.argv) > 4 else 10
    load_before = load_average()
    servers = {name: devtools.Server(site) for name, site in sites.items()}
    results = {name: [] for name in sites}
    try:
        for run in range(loads):
            for name in sites:
                print(f"load {run + 1} of {loads}: {name}", file=sys.stderr)
                results[name].append(one_load(servers[name].url, idle_seconds))
    finally:
        for server in servers.values():
            server.close()
    load_after = load_average()

    def median(name, index):
        return statistics.median(run[index] for run in results[name])

    def spread(name):
        frames = [run[0] for run in results[name]]
        return f"{statistics.median(frames):.2f} s ({min(frames):.2f}–{max(frames):.2f} s)"

    sizes = {name: download(site) for name, site in sites.items()}
    lines = ["| Measure (headless chromium, software WebGL) | Matice | Floor | Ratio | Aim | Met |",
             "|---|---|---|---|---|---|"]
    for label, index, target, met in [
            ("Download, raw", 0, "", None),
            ("Download, gzip (the compressed copies)", 1, "< 6 MB", None),
            ("… of which `matice.wasm`, raw", 2, "", None)]:
        matice, floor = sizes["Matice"][index], sizes["floor"][index]
        if target:  # the aim is on the size itself, not on the ratio
            met = (lambda _, size=matice: size < 6e6)
        lines.append(row(label, matice, floor, f"{matice / 1e6:.2f} MB", f"{floor / 1e6:.2f} MB",
                         target, met))
    lines.append(row(f"Navigation to first frame, median (min–max) of {loads}",
                     median("Matice", 0), median("floor", 0), spread("Matice"), spread("floor"),
                     "< 1.5 ×", lambda ratio: ratio < 1.5))
    matice, floor = median("Matice", 1), median("floor", 1)
    lines.append(row("Renderer resident memory, median", matice, floor, f"{matice:.0f} MiB",
                     f"{floor:.0f} MiB"))
    matice, floor = median("Matice", 2), median("floor", 2)
    lines.append(row(f"CPU per tick over {idle_seconds:g} s, renderer and GPU processes, median",
                     matice, floor, f"{matice:.2f} ms", f"{floor:.2f} ms"))
    lines.append("")
    lines.append(f"{loads} loads of each, alternately, each in a fresh chromium; the idle span"
                 f" starts 2 s after the first frame. Load average before and after:"
                 f" {load_before}; {load_after} ({os.cpu_count()} cores)")
    print("\n".join(lines))
    return 0


if __name__ == "__main__":
    sys.exit(main())
