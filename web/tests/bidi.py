# SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
# SPDX-License-Identifier: GPL-3.0-or-later

"""Firefox on an X display of its own (Mesa's software WebGL; without an X
server it has none), driven through WebDriver BiDi, which the browser speaks itself:
the mouse and the keyboard as input actions, screenshots, the console's
errors as log events. BiDi has no accessibility tree; what a screen reader
would read is the element's rendered text, read through script. Everything
started here is ended here, by its process id."""

import json
import os
import shutil
import subprocess
import tempfile
import time

import websocket

import pages
from pages import DEADLINE, wait_for

PREFERENCES = {
    # Nothing to ask on the first run, nothing fetched from the internet.
    "browser.shell.checkDefaultBrowser": False,
    "browser.startup.homepage_override.mstone": "ignore",
    "datareporting.policy.dataSubmissionEnabled": False,
    "toolkit.telemetry.reportingpolicy.firstRun": False,
    "app.update.disabledForTesting": True,
    "browser.newtabpage.enabled": False,
    "network.captive-portal-service.enabled": False,
    "network.connectivity-service.enabled": False,
}


class Page(pages.Page):
    """One Firefox with one tab, in a browser language (the language the
    page asks for first); WebAssembly can be switched off, as a policy of
    the browser's does."""

    engine = "Firefox"
    lacks = {}
    notes = ["WebDriver BiDi has no accessibility tree; what a screen reader reads in the live "
             "region is the region's rendered text, read through script"]

    def __init__(self, display, language="cs-CZ", webassembly=True, webgl=True):
        self.profile = tempfile.mkdtemp(prefix="matice-firefox-")
        preferences = dict(PREFERENCES, **{"intl.accept_languages": language,
                                           "javascript.options.wasm": webassembly,
                                           "webgl.disabled": not webgl})
        with open(os.path.join(self.profile, "user.js"), "w") as user:
            for name, value in preferences.items():
                user.write(f"user_pref({json.dumps(name)}, {json.dumps(value)});\n")
        self.log = open(os.path.join(self.profile, "browser.log"), "wb")
        environment = dict(os.environ, DISPLAY=display.name, MOZ_CRASHREPORTER_DISABLE="1")
        environment.pop("WAYLAND_DISPLAY", None)
        self.process = subprocess.Popen(
            ["firefox-esr", "--remote-debugging-port=0", "--profile", self.profile, "--no-remote",
             "--new-instance", f"--width={pages.WINDOW_SIZE[0]}", f"--height={pages.WINDOW_SIZE[1]}",
             "about:blank"],
            stdin=subprocess.DEVNULL, stdout=self.log, stderr=self.log, env=environment)
        self.socket = None
        try:
            # The browser writes the port it chose once it listens.
            port = wait_for("Firefox's WebDriver BiDi port",
                            lambda: self._port() or self.process.poll() is not None)
            if self.process.poll() is not None:
                raise AssertionError("Firefox did not start: " + self._log_text())
            # The browser refuses a connection that names an origin.
            self.socket = websocket.create_connection(f"ws://127.0.0.1:{port}/session",
                                                      timeout=DEADLINE, suppress_origin=True)
            self.next_id = 0
            self.events = []
            self.call("session.new", {"capabilities": {}})
            self.context = self.call("browsingContext.getTree", {})["contexts"][0]["context"]
            self.call("session.subscribe", {"events": ["log.entryAdded"]})
            self.front = None
            self.scale = 1
        except BaseException:
            self.close()
            raise

    def _port(self):
        try:
            with open(os.path.join(self.profile, "WebDriverBiDiServer.json")) as server:
                return json.load(server)["ws_port"]
        except (FileNotFoundError, ValueError, KeyError):
            return None

    def _log_text(self):
        with open(os.path.join(self.profile, "browser.log"), "rb") as log:
            return log.read().decode(errors="replace")[-2000:]

    def close(self):
        helpers = pages.descendants(self.process.pid)
        try:
            if self.socket is not None:
                try:
                    self.call("session.end", {})
                except (AssertionError, OSError, websocket.WebSocketException):
                    pass
                self.socket.close()
        finally:
            pages.stop(self.process)
            # The content processes go with the browser; any left behind
            # are ended by their ids.
            pages.end_ids(helpers)
            self.log.close()
            shutil.rmtree(self.profile, ignore_errors=True)

    def call(self, method, params):
        self.next_id += 1
        self.socket.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            answer = json.loads(self.socket.recv())
            if answer.get("id") == self.next_id:
                if answer.get("type") == "error":
                    raise AssertionError(f"{method}: {answer.get('error')}: {answer.get('message')}")
                return answer["result"]
            if answer.get("type") == "event":
                self.events.append(answer)

    def errors(self):
        self.evaluate("0")  # collects pending events
        return [event["params"].get("text") or "error" for event in self.events
                if event["method"] == "log.entryAdded" and event["params"].get("level") == "error"]

    def open(self, url, scale=1):
        self.scale = scale
        self.call("browsingContext.setViewport",
                  {"context": self.context, "devicePixelRatio": scale,
                   "viewport": {"width": pages.WINDOW_SIZE[0], "height": pages.WINDOW_SIZE[1]}})
        started = time.monotonic()
        self.call("browsingContext.navigate", {"context": self.context, "url": url, "wait": "none"})
        return started

    def evaluate(self, expression, wait=False):
        """The expression's value; with `wait`, that of the promise it gives."""
        try:
            answer = self.call("script.evaluate",
                               {"expression": expression, "target": {"context": self.context},
                                "awaitPromise": wait, "resultOwnership": "none"})
        except AssertionError as error:
            # The document was replaced while it ran, as a page still
            # loading may do.
            if "no such frame" in str(error) or "no such handle" in str(error):
                return None
            raise
        if answer["type"] == "exception":
            details = answer["exceptionDetails"]
            raise AssertionError(f"{expression[:60]!r} threw: {details.get('text')}")
        return value(answer["result"])

    def click(self, x, y):
        self.call("input.performActions",
                  {"context": self.context, "actions": pages.click_actions(x, y)})

    def key(self, key, shift=False):
        self.call("input.performActions",
                  {"context": self.context, "actions": pages.key_actions(key, shift)})

    def screenshot(self, left, top, width, height):
        # What the program painted for the input so far, not a frame before.
        self.evaluate(pages.NEXT_FRAMES, wait=True)
        data = self.call("browsingContext.captureScreenshot",
                         {"context": self.context, "origin": "viewport",
                          "clip": {"type": "box", "x": left, "y": top, "width": width,
                                   "height": height}})["data"]
        return pages.png_image(pages.decoded_png(data), round(width * self.scale))

    def heard(self, selector):
        return self.rendered_text(selector)

    # A tab in the background: another tab opened in front of it hides the
    # page, as a person switching tabs does, and closing it shows the page
    # again.

    def hide(self):
        self.front = self.call("browsingContext.create",
                               {"type": "tab", "background": False})["context"]
        wait_for("the page hidden", lambda: self.evaluate("document.visibilityState") == "hidden")

    def show(self):
        self.call("browsingContext.close", {"context": self.front})
        self.front = None
        self.call("browsingContext.activate", {"context": self.context})
        wait_for("the page shown", lambda: self.evaluate("document.visibilityState") == "visible")


def value(remote):
    """A BiDi remote value as Python's."""
    kind = remote["type"]
    if kind in ("undefined", "null"):
        return None
    if kind in ("string", "boolean"):
        return remote["value"]
    if kind == "number":
        number = remote["value"]
        return float(number) if isinstance(number, str) else number  # NaN, Infinity, -0
    if kind == "array":
        return [value(item) for item in remote.get("value", [])]
    if kind == "object":
        return {key if isinstance(key, str) else value(key): value(item)
                for key, item in remote.get("value", [])}
    raise AssertionError(f"a {kind} is not a value the test reads")
