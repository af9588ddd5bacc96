# SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
# SPDX-License-Identifier: GPL-3.0-or-later

"""What the page costs to download and shows meanwhile, on the web build's
folder: serve.py sends each file's brotli or gzip copy as the request's
Accept-Encoding allows, with the uncompressed file's type, and the copies
hold exactly the files; a file asked for under its build's name may be kept
for a year, the page never; on a slow line the page shows the window's
outline before any script runs and the download's progress in megabytes, in
Czech, and asks for its files under the build's name.

Usage: test_download.py FOLDER"""

import gzip
import hashlib
import http.client
import os
import re
import subprocess
import sys
import unittest
import urllib.parse

import devtools
import harness

FOLDER = sys.argv.pop(1) if len(sys.argv) > 1 else None
SIZE = harness.CLIENT_SIZE
# The files the page names with the build's name, and the page.
VERSIONED = ["matice.wasm", "matice.js", "matice-page.js", "matice-screen.js", "matice-page.css"]
PAGE_FILES = ["index.html"] + VERSIONED


def build_of(folder):
    """The name the page gives its build: from the SHA-256 of its files."""
    digests = ""
    for name in VERSIONED:
        with open(os.path.join(folder, name), "rb") as file:
            digests += hashlib.sha256(file.read()).hexdigest()
    return hashlib.sha256(digests.encode()).hexdigest()[:16]


def unbrotli(data):
    return subprocess.run(["brotli", "-d", "-c"], input=data, stdout=subprocess.PIPE,
                          check=True).stdout


class Serving(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = devtools.Server(FOLDER)
        address = urllib.parse.urlsplit(cls.server.url)
        cls.host, cls.port = address.hostname, address.port

    @classmethod
    def tearDownClass(cls):
        cls.server.close()

    def get(self, name, accept_encoding=None):
        connection = http.client.HTTPConnection(self.host, self.port, timeout=devtools.DEADLINE)
        self.addCleanup(connection.close)
        headers = {} if accept_encoding is None else {"Accept-Encoding": accept_encoding}
        connection.request("GET", "/" + name, headers=headers)
        response = connection.getresponse()
        return response, response.read()

    def test_the_copy_the_browser_accepts(self):
        # (Accept-Encoding, the coding expected): the smaller copy wins where
        # both are accepted, a weight of 0 refuses a coding, and a browser
        # that names neither gets the file itself.
        cases = [
            ("gzip, deflate, br", "br"),
            ("br", "br"),
            ("gzip", "gzip"),
            ("br;q=0, gzip;q=0.5", "gzip"),
            ("BR ; q=1.0", "br"),
            ("deflate", None),
            ("gzip;q=0, br;q=0", None),
            (None, None),
        ]
        decoders = {"br": unbrotli, "gzip": gzip.decompress, None: lambda data: data}
        types = {".wasm": "application/wasm", ".js": "text/javascript", ".css": "text/css",
                 ".html": "text/html"}
        for name in PAGE_FILES:
            with open(os.path.join(FOLDER, name), "rb") as file:
                original = file.read()
            for accept, coding in cases:
                with self.subTest(name=name, accept=accept):
                    response, body = self.get(name, accept)
                    self.assertEqual(response.status, 200)
                    self.assertEqual(response.getheader("Content-Encoding"), coding)
                    self.assertTrue(response.getheader("Content-Type", "").startswith(
                        types[os.path.splitext(name)[1]]), response.getheader("Content-Type"))
                    self.assertEqual(int(response.getheader("Content-Length")), len(body))
                    if coding:
                        self.assertEqual(response.getheader("Vary"), "Accept-Encoding")
                        self.assertLess(len(body), len(original), "a copy larger than the file")
                    self.assertEqual(decoders[coding](body), original, "the copy is not the file")

    def test_caching(self):
        # (request, Cache-Control): a year only for a file asked for under
        # its build's name; the page, unversioned names and what is missing
        # are asked for again.
        long = "public, max-age=31536000, immutable"
        for name, status, expected in [("matice.wasm?v=0123abcd", 200, long),
                                       ("matice-page.js?v=0123abcd", 200, long),
                                       ("matice.wasm", 200, "no-cache"),
                                       ("index.html", 200, "no-cache"),
                                       ("", 200, "no-cache"),
                                       ("missing.js?v=0123abcd", 404, "no-cache")]:
            for accept in ("br", None):
                with self.subTest(name=name, accept=accept):
                    response, _ = self.get(name, accept)
                    self.assertEqual(response.status, status)
                    self.assertEqual(response.getheader("Cache-Control"), expected)

    def test_folder_index_gets_its_copy_too(self):
        response, body = self.get("", "br")
        self.assertEqual(response.getheader("Content-Encoding"), "br")
        with open(os.path.join(FOLDER, "index.html"), "rb") as file:
            self.assertEqual(unbrotli(body), file.read())

    def test_brotli_copy_is_the_smaller(self):
        # Otherwise serving it first would cost bytes.
        for name in PAGE_FILES:
            with self.subTest(name=name):
                self.assertLessEqual(os.path.getsize(os.path.join(FOLDER, name + ".br")),
                                     os.path.getsize(os.path.join(FOLDER, name + ".gz")))


class SlowLine(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = devtools.Server(FOLDER)

    @classmethod
    def tearDownClass(cls):
        cls.server.close()

    def page(self):
        page = devtools.Page("cs-CZ")
        self.addCleanup(page.close)
        return page

    def test_outline_without_scripts(self):
        # The outline comes from the style sheet alone: with scripts off it
        # is there at the window's size, a frame around a white client area,
        # where the window will be.
        page = self.page()
        page.call("Emulation.setScriptExecutionDisabled", {"value": True})
        page.open(self.server.url)
        # Fails by its deadline where the style never gives the box its size.
        devtools.wait_for("the outline at the window's size", lambda: page.node("#screen") and
                          tuple(page.box("#screen")[2:]) == SIZE)
        left, top, width, height = page.box("#screen")
        shot = page.screenshot(left - 1, top - 1, width + 2, height + 2)
        frame = shot.pixel(0, 0)
        inside = shot.pixel(3, 3)
        self.assertEqual(inside, (255, 255, 255), "the client area")
        self.assertNotEqual(frame, inside, "the frame does not show")
        for x, y in [(width // 2, 0), (width // 2, height + 1), (0, height // 2),
                     (width + 1, height // 2), (width + 1, height + 1)]:
            self.assertEqual(shot.pixel(x, y), frame, f"the frame at ({x},{y})")
        for x, y in [(1, 1), (width, 1), (1, height), (width, height)]:
            self.assertEqual(shot.pixel(x, y), inside, f"the client area at ({x},{y})")

    def test_progress_in_megabytes(self):
        # About 1 MB a second: the program's code takes some seconds to come.
        page = self.page()
        page.call("Network.enable")
        page.call("Network.emulateNetworkConditions", {
            "offline": False, "latency": 50, "downloadThroughput": 1_000_000,
            "uploadThroughput": 1_000_000})
        page.open(self.server.url)
        total = os.path.getsize(os.path.join(FOLDER, "matice.wasm"))
        pattern = re.compile(r"^Staženo (\d+),(\d)\u00a0MB z (\d+),(\d)\u00a0MB$")
        seen = []

        def partway():
            text = page.evaluate("document.getElementById('status') && "
                                 "document.getElementById('status').textContent")
            if text and text not in seen:
                seen.append(text)
            match = pattern.match(text or "")
            if not match:
                return None
            so_far, of = (float(f"{match[1]}.{match[2]}"), float(f"{match[3]}.{match[4]}"))
            return (so_far, of) if 0 < so_far < of else None

        so_far, of = devtools.wait_for("the progress partway", partway)
        self.assertAlmostEqual(of, total / 1e6, delta=0.051, msg="the total shown")
        for text in seen:
            self.assertTrue(text == "Program se stahuje…" or pattern.match(text),
                            f"the status said {text!r}; all seen: {seen}")

        # The page asked for every file of its own under the build's name,
        # which names the files now in the folder.
        devtools.wait_for("the program running", lambda: page.evaluate(
            "document.documentElement.dataset.state") in ("running", "failed"))
        build = page.attributes("#screen")["data-build"]
        self.assertEqual(build, build_of(FOLDER))
        asked = page.evaluate("performance.getEntriesByType('resource').map(e => e.name)")
        for name in VERSIONED:
            self.assertIn(f"{self.server.url}{name}?v={build}", asked)


if __name__ == "__main__":
    unittest.main()
