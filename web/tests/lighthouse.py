# SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
# SPDX-License-Identifier: GPL-3.0-or-later

"""Lighthouse (installed by web/lighthouse-install) on a page served on
127.0.0.1, with Debian's chromium headless with software WebGL in a profile
of its own, with the desktop or the mobile preset; shared by
test_lighthouse.py and the bench (web/bench_measure.py). Everything started
here is ended here, by its process id."""

import json
import os
import shutil
import signal
import subprocess
import tempfile

CHROMIUM = "/usr/bin/chromium"
PRESETS = ("desktop", "mobile")
# A run takes some 15 s on two idle cores; CI's may be busy.
DEADLINE = 300


def cli(folder):
    """Lighthouse's command line script in the folder web/lighthouse-install
    made (build/lighthouse in the clone), or None where it is not there."""
    script = os.path.join(folder, "node_modules", "lighthouse", "cli", "index.js")
    return script if os.path.isfile(script) else None


def audit(script, url, preset):
    """Lighthouse's report (its JSON) of one load of url."""
    work = tempfile.mkdtemp(prefix="matice-lighthouse-")
    try:
        profile = os.path.join(work, "profile")
        os.mkdir(profile)
        report = os.path.join(work, "report.json")
        flags = ["--headless=new", f"--user-data-dir={profile}", "--use-angle=swiftshader",
                 "--enable-unsafe-swiftshader", "--no-first-run", "--no-default-browser-check",
                 "--disable-background-networking"]
        if os.geteuid() == 0:
            flags.append("--no-sandbox")
        command = ["node", script, url, "--quiet", "--output=json", f"--output-path={report}",
                   "--chrome-flags=" + " ".join(flags)]
        if preset == "desktop":
            command.append("--preset=desktop")
        elif preset != "mobile":
            raise ValueError(preset)
        # Its own process group, so that a Lighthouse that hangs is ended
        # with the chromium it started.
        process = subprocess.Popen(command, env=dict(os.environ, CHROME_PATH=CHROMIUM),
                                   stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                   start_new_session=True, text=True)
        try:
            output, _ = process.communicate(timeout=DEADLINE)
        except subprocess.TimeoutExpired:
            os.killpg(process.pid, signal.SIGKILL)
            output, _ = process.communicate()
            raise AssertionError(f"Lighthouse ({preset}) did not end in {DEADLINE} s:\n{output}")
        if process.returncode != 0 or not os.path.exists(report):
            raise AssertionError(f"Lighthouse ({preset}) failed with status {process.returncode}:\n{output}")
        with open(report, encoding="utf-8") as file:
            result = json.load(file)
        if result.get("runtimeError"):
            raise AssertionError(f"Lighthouse ({preset}) could not audit {url}: {result['runtimeError']}")
        return result
    finally:
        shutil.rmtree(work, ignore_errors=True)


def scores(report):
    """Each category's score, 0 to 100 (None where Lighthouse gave none)."""
    return {key: None if category["score"] is None else round(100 * category["score"])
            for key, category in report["categories"].items()}


def performance(report):
    """The performance figures: the score, largest contentful paint and total
    blocking time in ms, and the bytes transferred."""
    audits = report["audits"]
    return {"score": scores(report)["performance"],
            "lcp_ms": audits["largest-contentful-paint"]["numericValue"],
            "tbt_ms": audits["total-blocking-time"]["numericValue"],
            "bytes": round(audits["total-byte-weight"]["numericValue"])}


def shortfalls(report, category):
    """The audits that keep a category under 100: id, score and title."""
    audits = report["audits"]
    found = []
    for reference in report["categories"][category]["auditRefs"]:
        result = audits[reference["id"]]
        if reference["weight"] > 0 and result["score"] is not None and result["score"] < 1:
            found.append(f"{reference['id']} ({result['score']}): {result['title']}")
    return found
