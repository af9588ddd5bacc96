#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
# SPDX-License-Identifier: GPL-3.0-or-later
"""Measures the web build against the floor (the bench's bare window built
for the browser and served by the same page), alternately in one chromium
run each, headless with software WebGL, and prints the figures as
PROGRAM.KEY=VALUE lines (PROGRAM matice or floor) for scripts/bench-web,
which writes the table: the download, raw and compressed (download_raw_bytes,
download_gzip_bytes, download_brotli_bytes, wasm_bytes); and for each load
the time from navigation to the first frame (first_frame_us), the renderer's
resident memory (renderer_kib) and the CPU time the browser's processes
spend per tick while the window idles with its ticker running
(cpu_us_per_tick). With Lighthouse's folder (web/lighthouse-install), AUDITS
runs of Lighthouse on each, alternately, with its desktop and its mobile
preset: the performance score and, as it simulates them on a slower line
(and, for mobile, a slower processor), the largest contentful paint, the total blocking time and the bytes
transferred (lh_PRESET_score, lh_PRESET_lcp_us, lh_PRESET_tbt_us,
lh_PRESET_bytes). No figure is asserted; a load whose page failed, or whose
window stopped ticking, ends the run instead of giving figures.

Usage: bench_measure.py MATICE-SITE FLOOR-SITE LOADS SETTLE-SECONDS IDLE-SECONDS
                        [LIGHTHOUSE-FOLDER AUDITS]"""

import os
import re
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "tests"))
import devtools  # noqa: E402
import lighthouse  # noqa: E402

# What a browser downloads to show the page; the compressed copies are what
# a server that sends them transfers.
DOWNLOAD = ["index.html", "matice-page.css", "matice-page.js", "matice-screen.js",
            "matice-offline.js", "matice-webgl-probe.js", "matice.webmanifest", "matice.png",
            "matice.js", "matice.wasm"]
TICKS_PER_SECOND = 10
# The canvas's width in pixels once the program has sized it, at a device
# pixel ratio of 1: the client width the program is built with.
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src", "window", "clientsize.txt")) as sizes:
    WIDTH = int(next(line for line in sizes if re.fullmatch(r"\d+x\d+\n?", line)).split("x")[0])
CLOCK_TICKS = os.sysconf("SC_CLK_TCK")


def download(site):
    def packed(suffix):
        return sum(os.path.getsize(os.path.join(site, name + suffix))
                   if os.path.exists(os.path.join(site, name + suffix))
                   else os.path.getsize(os.path.join(site, name)) for name in DOWNLOAD)

    raw = sum(os.path.getsize(os.path.join(site, name)) for name in DOWNLOAD)
    return raw, packed(".gz"), packed(".br"), os.path.getsize(os.path.join(site, "matice.wasm"))


def processes(page):
    info = page.call("SystemInfo.getProcessInfo", session=None)["processInfo"]
    return {entry["id"]: entry["type"] for entry in info}


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rpartition(")")[2].split()
    return (int(fields[11]) + int(fields[12])) / CLOCK_TICKS


def resident_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def page_state(page):
    """What the page's loader says: "running", "failed" or "" while it loads."""
    # Nothing at all while the navigation replaces the document.
    return page.call("Runtime.evaluate", {
        "expression": "document.documentElement.dataset.state || ''",
        "returnByValue": True})["result"].get("value", "")


def one_load(url, settle_seconds, idle_seconds):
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
        # The settling span the desktop benches give startprobe: a measured
        # span, not a wait for something to happen.
        time.sleep(settle_seconds)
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
        renderer = max((resident_kib(pid) for pid, kind in pids.items() if kind == "renderer"),
                       default=0)
        # The figures count only if the window was running and ticking all
        # along: a failed page idles far more cheaply than a working one.
        if page_state(page) != "running" or page.errors():
            raise AssertionError(f"the page at {url} is {page_state(page)!r}: {page.errors()}")
        if page.screenshot(left, top, width, height).raw == shown_before:
            raise AssertionError(f"the window at {url} drew nothing in {idle_seconds:g} s")
        return {"first_frame_us": round(1e6 * first_frame), "renderer_kib": renderer,
                "cpu_us_per_tick": round(1e6 * spent / (elapsed * TICKS_PER_SECOND))}
    finally:
        page.close()


def audits(servers, script, runs):
    for run in range(runs):
        for name, server in servers.items():
            for preset in lighthouse.PRESETS:
                print(f"Lighthouse {run + 1} of {runs}: {name}, {preset}", file=sys.stderr)
                figures = lighthouse.performance(lighthouse.audit(script, server.url, preset))
                print(f"{name}.lh_{preset}_score={figures['score']}\n"
                      f"{name}.lh_{preset}_lcp_us={round(1000 * figures['lcp_ms'])}\n"
                      f"{name}.lh_{preset}_tbt_us={round(1000 * figures['tbt_ms'])}\n"
                      f"{name}.lh_{preset}_bytes={figures['bytes']}", flush=True)


def main():
    if len(sys.argv) not in (6, 8):
        sys.exit(__doc__)
    sites = {"matice": sys.argv[1], "floor": sys.argv[2]}
    loads = int(sys.argv[3])
    settle_seconds, idle_seconds = float(sys.argv[4]), float(sys.argv[5])
    script, runs = None, 0
    if len(sys.argv) == 8:
        script, runs = lighthouse.cli(sys.argv[6]), int(sys.argv[7])
        if script is None:
            sys.exit(f"no Lighthouse in {sys.argv[6]} (web/lighthouse-install installs it)")
    for name, site in sites.items():
        raw, gzipped, brotli, wasm = download(site)
        print(f"{name}.download_raw_bytes={raw}\n{name}.download_gzip_bytes={gzipped}\n"
              f"{name}.download_brotli_bytes={brotli}\n{name}.wasm_bytes={wasm}")
    servers = {name: devtools.Server(site) for name, site in sites.items()}
    try:
        for run in range(loads):
            for name in sites:
                print(f"load {run + 1} of {loads}: {name}", file=sys.stderr)
                figures = one_load(servers[name].url, settle_seconds, idle_seconds)
                print("\n".join(f"{name}.{key}={value}" for key, value in figures.items()),
                      flush=True)
        audits(servers, script, runs)
    finally:
        for server in servers.values():
            server.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
