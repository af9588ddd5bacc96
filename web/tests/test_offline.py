# SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
# SPDX-License-Identifier: GPL-3.0-or-later

"""The web build's folder installed from the page and used offline, in
chromium: the browser finds nothing against installing it, from a folder at
any path; the manifest's names, colours and icons; after a first visit,
which downloads the program once, the page comes up and works with the
server gone; and a new version published beside a page in use is offered,
and taking it gives the new page with its new files, while a page still
open from the old version never gets the new ones.

Each test serves its own copy of the folder with serve.py's handler, in this
process, so that it can count what the server sent and stop it.

Usage: test_offline.py FOLDER CMAKE"""

import collections
import functools
import gzip
import http.server
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import unittest

import devtools
import harness

WEB = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
sys.path.insert(0, WEB)
import serve  # noqa: E402 (web/serve.py, found through the path above)

FOLDER = sys.argv.pop(1) if len(sys.argv) > 1 else None
CMAKE = sys.argv.pop(1) if len(sys.argv) > 1 else None
SIZE = harness.CLIENT_SIZE
PAGE_GREY = (244, 244, 244)  # the page's background, matice-page.css.in


class CountingServer:
    """serve.py's handler on a free port of 127.0.0.1, counting the requests
    and the bytes sent for each path."""

    def __init__(self, folder):
        self.requests = collections.Counter()
        self.sent = collections.Counter()
        lock = threading.Lock()
        server = self

        class Meter:
            def __init__(self, raw, handler):
                self.raw, self.handler = raw, handler

            def write(self, data):
                with lock:
                    server.sent[self.handler.path.partition("?")[0]] += len(data)
                return self.raw.write(data)

            def __getattr__(self, name):
                return getattr(self.raw, name)

        class Handler(serve.Handler):
            def setup(self):
                super().setup()
                self.wfile = Meter(self.wfile, self)

            def send_head(self):
                with lock:
                    server.requests[self.path.partition("?")[0]] += 1
                return super().send_head()

        self.httpd = http.server.ThreadingHTTPServer(
            ("127.0.0.1", 0), functools.partial(Handler, directory=folder))
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()
        self.url = f"http://127.0.0.1:{self.httpd.server_address[1]}/"
        self.running = True

    def stop(self):
        if self.running:
            self.running = False
            self.httpd.shutdown()
            self.httpd.server_close()
            self.thread.join()


def leb128(value):
    out = bytearray()
    while True:
        byte, value = value & 0x7F, value >> 7
        out.append(byte | (0x80 if value else 0))
        if not value:
            return bytes(out)


def compress(path):
    """The folder's compressed copies, as make-site.cmake makes them: else the
    server would send an old one for the new file."""
    with open(path, "rb") as source, open(path + ".gz", "wb") as target:
        target.write(gzip.compress(source.read(), 9, mtime=0))
    subprocess.run(["brotli", "-q", "5", "-k", "-f", path], check=True)


def publish_new_version(folder):
    """The folder as the next build would leave it: a program that differs
    (a custom section appended to matice.wasm, which WebAssembly ignores),
    the page with its new size, and the worker written anew by the build's
    own script. Returns the new program's size."""
    wasm = os.path.join(folder, "matice.wasm")
    name = b"matice-next"
    body = leb128(len(name)) + name + b"a newer build"
    with open(wasm, "ab") as file:
        file.write(b"\0" + leb128(len(body)) + body)
    size = os.path.getsize(wasm)
    index = os.path.join(folder, "index.html")
    with open(index, encoding="utf-8") as file:
        page = file.read()
    page, found = re.subn(r'data-wasm-bytes="\d+"', f'data-wasm-bytes="{size}"', page)
    assert found == 1, "index.html has no data-wasm-bytes"
    with open(index, "w", encoding="utf-8") as file:
        file.write(page)
    subprocess.run([CMAKE, "-D", f"site={folder}", "-D", f"page_folder={WEB}",
                    "-P", os.path.join(WEB, "offline-worker.cmake")], check=True)
    for changed in (wasm, index, os.path.join(folder, "matice-worker.js")):
        compress(changed)
    return size


def png_pixels(path):
    """A PNG's size and its RGBA pixels."""
    size = subprocess.run(["convert", path, "-format", "%w %h", "info:"],
                          capture_output=True, check=True, text=True).stdout.split()
    raw = subprocess.run(["convert", path, "-depth", "8", "rgba:-"],
                         capture_output=True, check=True).stdout
    width, height = map(int, size)
    return width, height, [tuple(raw[k:k + 4]) for k in range(0, len(raw), 4)]


# What the program's page reports of itself, for the waits below.
STATE = "document.documentElement.dataset.state"
WASM_BYTES = "document.getElementById('screen').dataset.wasmBytes"
ACTIVE_WORKER = ("navigator.serviceWorker.getRegistration().then(r => r && r.active"
                 " && r.active.state === 'activated' ? r.active.scriptURL : null)")
CONTROLLED = "Boolean(navigator.serviceWorker.controller)"
# Asks the browser to look for a new worker now, and gives the state its
# install ends in: "installed" (waiting to take over) or "redundant" (failed).
UPDATE = """navigator.serviceWorker.getRegistration().then(r => new Promise(resolve => {
    let found = false;
    r.addEventListener('updatefound', () => {
        found = true;
        const worker = r.installing;
        worker.addEventListener('statechange', () => {
            if (worker.state === 'installed' || worker.state === 'redundant')
                resolve(worker.state);
        });
    }, {once: true});
    // A failed install may reject this too; the worker's state says more.
    r.update().catch(error => found || resolve('update failed: ' + error));
}))"""
# The program's code as this page gets it now: its size, or why not.
FETCH_WASM = ("fetch('matice.wasm').then(r => r.ok ? r.arrayBuffer().then(b => b.byteLength)"
              " : 'status ' + r.status, e => 'failed: ' + e)")


class Offline(unittest.TestCase):
    def serve(self, path=""):
        """A copy of the folder served at path, and a browser page."""
        root = tempfile.mkdtemp(prefix="matice-offline-")
        self.addCleanup(shutil.rmtree, root, ignore_errors=True)
        www = os.path.join(root, "www")
        folder = os.path.join(www, path)
        shutil.copytree(FOLDER, folder)
        server = CountingServer(www)
        self.addCleanup(server.stop)
        page = devtools.Page("cs-CZ")
        self.addCleanup(page.close)
        return folder, server, page, server.url + path

    def window_up(self, page):
        """Waits for the program's first frame (Label5's caption drawn on the
        window's grey); returns the canvas's top-left corner."""
        label5 = (harness.LABEL5_AT[0], harness.LABEL5_AT[1], 40, 13)

        def first_frame():
            if page.evaluate(STATE) != "running":
                return None
            try:
                left, top, width, height = page.box("#window")
            except AssertionError:
                return None
            if (width, height) != SIZE:
                return None
            shot = devtools.Shot(page.screenshot(left, top, label5[0] + label5[2],
                                                 label5[1] + label5[3]), 1, SIZE)
            return (left, top) if shot.ink(label5, shot.at(2, 2)) else None

        return devtools.wait_for("the program's first frame", first_frame)

    def button_acts(self, page, corner):
        left, top, width, height = harness.BUTTON1
        page.click(corner[0] + left + width / 2, corner[1] + top + height / 2)
        said = devtools.wait_for("Button1's sentence", lambda: page.heard("#announcement"))
        self.assertTrue(said.startswith("Byla vygenerována matice"), f"Button1 said {said!r}")

    def installed(self):
        """A folder served and visited once, its worker active and the page
        reloaded under it; also returns the program's size then."""
        folder, server, page, url = self.serve()
        old_size = os.path.getsize(os.path.join(folder, "matice.wasm"))
        page.open(url)
        self.window_up(page)
        devtools.wait_for("the service worker", lambda: page.evaluate(ACTIVE_WORKER, wait=True))
        self.reloaded(page)
        return folder, server, page, url, old_size

    def reloaded(self, page):
        """Reloads the page and waits for the new document's program."""
        page.evaluate("window.testEarlierDocument = true")
        page.reload()
        devtools.wait_for("the page reloaded",
                          lambda: page.evaluate("window.testEarlierDocument") is None
                          and page.evaluate(STATE) == "running")
        return self.window_up(page)

    def test_installable_from_a_folder_at_any_path(self):
        folder, server, page, url = self.serve("kurzy/algebra/matice/")
        page.open(url)
        self.window_up(page)
        self.assertEqual(devtools.wait_for("the service worker", lambda: page.evaluate(
            ACTIVE_WORKER, wait=True)), url + "matice-worker.js")
        self.assertEqual(page.installability_errors(), [])
        found = page.manifest()
        self.assertEqual(found["url"], url + "matice.webmanifest")
        self.assertEqual(found["errors"], [])
        manifest = json.loads(found["data"])
        self.assertEqual(manifest["lang"], "cs")
        self.assertEqual(manifest["short_name"], "Matice")
        self.assertIn("matic", manifest["name"])  # Czech, as the page's title
        self.assertEqual(manifest["display"], "standalone")
        for field in ("start_url", "scope"):
            resolved = page.evaluate(f"new URL({json.dumps(manifest[field])}, "
                                     f"{json.dumps(found['url'])}).href")
            self.assertEqual(resolved, url, f"the manifest's {field}")
        # The colours of the page as it shows before the program does.
        theme = page.evaluate("document.querySelector('meta[name=theme-color]').content")
        self.assertEqual(manifest["theme_color"], theme)
        self.assertEqual(manifest["background_color"], theme)
        self.assertEqual(page.evaluate("getComputedStyle(document.body).backgroundColor"),
                         "rgb({}, {}, {})".format(*PAGE_GREY))
        self.assertEqual(theme.lower(), "#{:02x}{:02x}{:02x}".format(*PAGE_GREY))

        # The icons: as big as they say, and the maskable one filled to its
        # edges with the motif inside the circle every mask keeps.
        icons = {(icon["sizes"], icon.get("purpose", "any")): icon["src"]
                 for icon in manifest["icons"]}
        self.assertLessEqual({("192x192", "any"), ("512x512", "any"), ("512x512", "maskable")},
                             set(icons))
        for (sizes, purpose), src in icons.items():
            width, height, pixels = png_pixels(os.path.join(folder, src))
            self.assertEqual(f"{width}x{height}", sizes, src)
            if purpose == "any":
                continue
            self.assertEqual([p for p in pixels if p[3] != 255][:5], [],
                             f"{src} is not opaque to its edges")
            face = pixels[0]
            outside = [(k % width, k // width) for k, p in enumerate(pixels) if p != face
                       and (k % width + 0.5 - width / 2) ** 2 + (k // width + 0.5 - height / 2) ** 2
                       > (0.4 * width) ** 2]
            self.assertEqual(outside[:5], [], f"{src}'s motif outside its safe circle")
            self.assertTrue(any(p != face for p in pixels), f"{src} shows no motif")
        self.assertEqual(page.errors(), [])

    def test_first_visit_downloads_once_then_works_offline(self):
        folder, server, page, url = self.serve()
        page.open(url)
        self.window_up(page)
        devtools.wait_for("the service worker", lambda: page.evaluate(ACTIVE_WORKER, wait=True))
        # The program went over the network once: to the page's loader; the
        # worker took its copy from the browser's HTTP cache.
        wasm_bytes = os.path.getsize(os.path.join(folder, "matice.wasm.gz"))
        self.assertEqual(server.requests["/matice.wasm"], 1, dict(server.requests))
        self.assertLess(server.sent["/matice.wasm"], wasm_bytes + 1000)
        print(f"first visit: {server.sent['/matice.wasm']} bytes sent for matice.wasm "
              f"({wasm_bytes} compressed), {sum(server.sent.values())} in all",
              file=sys.stderr)
        again = {path: count for path, count in server.requests.items() if count > 1}
        self.assertEqual(again, {}, "files downloaded more than once on the first visit")
        self.assertEqual(server.requests["/"] + server.requests["/index.html"], 1,
                         "the page downloaded again as index.html")

        server.stop()
        corner = self.reloaded(page)
        self.assertTrue(page.evaluate(CONTROLLED), "the page offline not from the worker")
        self.button_acts(page, corner)
        self.assertEqual(page.evaluate(FETCH_WASM, wait=True),
                         os.path.getsize(os.path.join(folder, "matice.wasm")))
        # The licence page is kept too; its texts are not.
        page.open(url + "licence.html")
        devtools.wait_for("the licence page offline",
                          lambda: page.evaluate("document.readyState") == "complete"
                          and "GPL" in (page.evaluate("document.body.innerText") or ""))
        self.assertEqual(page.errors(), [])

    def test_new_version_taken_whole(self):
        folder, server, page, url, old_size = self.installed()
        self.assertTrue(page.evaluate(CONTROLLED))
        self.assertTrue(page.evaluate("document.getElementById('update').hidden"),
                        "an update offered with no new version")
        # Another tab running the old version, which stays open.
        other = page.open_tab(url)
        devtools.wait_for("the other tab's program",
                          lambda: page.evaluate(STATE, other) == "running"
                          and page.evaluate(CONTROLLED, other))

        new_size = publish_new_version(folder)
        # The next visit still gets the old version whole, from the worker,
        # while the new one is fetched beside it and then offered.
        self.reloaded(page)
        self.assertEqual(page.evaluate(WASM_BYTES), str(old_size))
        offered = devtools.wait_for("the new version offered", lambda: page.heard("#update"))
        self.assertIn("nová verze", offered)
        self.assertEqual(page.evaluate(FETCH_WASM, wait=True), old_size,
                         "the old page got another program than its own")

        left, top, width, height = page.box("#update-take")
        page.evaluate("window.testEarlierDocument = true")
        page.click(left + width / 2, top + height / 2)
        devtools.wait_for("the new version's page",
                          lambda: page.evaluate("window.testEarlierDocument") is None
                          and page.evaluate(STATE) == "running")
        corner = self.window_up(page)
        self.assertEqual(page.evaluate(WASM_BYTES), str(new_size), "not the new page")
        self.assertEqual(page.evaluate(FETCH_WASM, wait=True), new_size, "not the new program")
        self.assertTrue(page.evaluate("document.getElementById('update').hidden"))
        self.button_acts(page, corner)
        caches = page.evaluate("caches.keys()", wait=True)
        self.assertEqual(len(caches), 1, f"the old version's files are kept: {caches}")

        # The tab still running the old program is told, and cannot take
        # the new program under its old page.
        got = page.evaluate(FETCH_WASM, other, wait=True)
        self.assertTrue(got == old_size or str(got).startswith("failed"),
                        f"the old page asking for its program got {got!r}, not its own "
                        f"({old_size} bytes) or a refusal")
        self.assertEqual(page.evaluate(WASM_BYTES, other), str(old_size))
        self.assertFalse(page.evaluate("document.getElementById('update').hidden", other),
                         "the old tab does not say that a new version took over")

        # And the new version works offline.
        server.stop()
        corner = self.reloaded(page)
        self.assertEqual(page.evaluate(WASM_BYTES), str(new_size))
        self.button_acts(page, corner)

    def test_half_published_version_not_taken(self):
        folder, server, page, url, old_size = self.installed()
        # The next version, copied onto the server the small files first:
        # the new page and worker are there, the program is still the old.
        staging = tempfile.mkdtemp(prefix="matice-next-")
        self.addCleanup(shutil.rmtree, staging, ignore_errors=True)
        shutil.copytree(folder, staging, dirs_exist_ok=True)
        new_size = publish_new_version(staging)
        for name in ("index.html", "matice-worker.js"):
            for copy in (name, name + ".gz", name + ".br"):
                shutil.copy(os.path.join(staging, copy), os.path.join(folder, copy))
        self.assertEqual(page.evaluate(UPDATE, wait=True), "redundant",
                         "a version installed with another program than its own")
        self.assertTrue(page.evaluate("document.getElementById('update').hidden"),
                        "a version offered that failed to install")
        self.assertEqual(page.evaluate(FETCH_WASM, wait=True), old_size)
        # The rest copied: the same version installs now.
        for copy in ("matice.wasm", "matice.wasm.gz", "matice.wasm.br"):
            shutil.copy(os.path.join(staging, copy), os.path.join(folder, copy))
        self.assertEqual(page.evaluate(UPDATE, wait=True), "installed")
        devtools.wait_for("the new version offered", lambda: page.heard("#update"))
        self.assertEqual(page.evaluate(FETCH_WASM, wait=True), old_size)
        self.assertNotEqual(new_size, old_size)

    def test_page_without_service_workers(self):
        folder, server, page, url = self.serve()
        # As in a browser with them switched off, or a page opened from a
        # file, where the page has none to register.
        page.call("Page.addScriptToEvaluateOnNewDocument",
                  {"source": "delete Navigator.prototype.serviceWorker"})
        page.open(url)
        corner = self.window_up(page)
        self.assertFalse(page.evaluate("'serviceWorker' in navigator"))
        self.button_acts(page, corner)
        self.assertEqual(page.evaluate("caches.keys()", wait=True), [])
        self.assertEqual(page.errors(), [])
        self.assertNotIn("/matice-worker.js", server.requests)


if __name__ == "__main__":
    if FOLDER is None or CMAKE is None:
        sys.exit(__doc__)
    unittest.main()
