# SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
# SPDX-License-Identifier: GPL-3.0-or-later

"""Chromium, headless with software WebGL, on a page of the web build served
on 127.0.0.1, driven through the DevTools protocol as a person would use it:
the mouse and the keyboard, screenshots, and the page's accessibility tree
as a screen reader reads it. Nothing here calls into the program. Everything
started here is ended here, by its process id."""

import base64
import json
import os
import shutil
import subprocess
import tempfile
import time

import websocket

import pages
from pages import DEADLINE, Image, Server, Shot, Window, stop, wait_for  # noqa: F401 (the tests' names)


class Page(pages.Page):
    """One chromium with one page, in a browser language; WebAssembly or
    WebGL can be switched off."""

    engine = "chromium"
    lacks = {}

    def __init__(self, language="cs-CZ", webassembly=True, webgl=True):
        self.profile = tempfile.mkdtemp(prefix="matice-chromium-")
        arguments = ["chromium", "--headless", "--remote-debugging-port=0",
                     f"--user-data-dir={self.profile}", "--use-angle=swiftshader",
                     "--enable-unsafe-swiftshader", "--no-first-run",
                     "--no-default-browser-check", "--disable-background-networking",
                     "--disable-renderer-backgrounding", "--window-size=1000,800",
                     f"--lang={language}", f"--accept-lang={language}", "about:blank"]
        if os.geteuid() == 0:
            arguments.insert(1, "--no-sandbox")
        if not webassembly:
            # V8 without its compilers, as where a policy turns JavaScript's
            # optimiser off, has no WebAssembly (its expose-wasm flag is
            # overridden by the browser).
            arguments.insert(1, "--js-flags=--jitless")
        if not webgl:
            # As where the browser has no usable graphics driver: no WebGL on
            # the page's canvases nor on a worker's.
            arguments.insert(1, "--disable-webgl")
        self.process = subprocess.Popen(arguments, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL, env=dict(os.environ, LANGUAGE=language.split("-")[0]))
        active = os.path.join(self.profile, "DevToolsActivePort")
        wait_for("chromium's DevTools port",
                 lambda: self._port_file(active) or self.process.poll() is not None)
        if self.process.poll() is not None:
            raise AssertionError("chromium did not start")
        port, path = self._port_file(active)
        self.socket = websocket.create_connection(f"ws://127.0.0.1:{port}{path}", timeout=DEADLINE,
                                                  suppress_origin=True)
        self.next_id = 0
        self.events = []
        targets = self.call("Target.getTargets", session=None)["targetInfos"]
        self.target = next(t for t in targets if t["type"] == "page")["targetId"]
        self.session = self.call("Target.attachToTarget", {"targetId": self.target, "flatten": True},
                                 session=None)["sessionId"]
        self.front = None
        for domain in ("Page", "Runtime", "Log", "DOM", "Accessibility"):
            self.call(domain + ".enable")
        self.scale = 1

    @staticmethod
    def _port_file(path):
        try:
            with open(path) as file:
                lines = file.read().split("\n")
        except FileNotFoundError:
            return None
        return (lines[0], lines[1]) if len(lines) >= 2 and lines[1] else None

    def close(self):
        try:
            self.socket.close()
        finally:
            stop(self.process)
            shutil.rmtree(self.profile, ignore_errors=True)

    def call(self, method, params=None, session=""):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params or {}}
        if session is not None:
            message["sessionId"] = self.session if session == "" else session
        self.socket.send(json.dumps(message))
        while True:
            answer = json.loads(self.socket.recv())
            if answer.get("id") == self.next_id:
                if "error" in answer:
                    raise AssertionError(f"{method}: {answer['error']}")
                return answer["result"]
            if "method" in answer:
                self.events.append(answer)

    def errors(self):
        """The console errors and uncaught exceptions seen so far."""
        self.call("Runtime.evaluate", {"expression": "0"})  # collects pending events
        found = []
        for event in self.events:
            params = event.get("params", {})
            if event["method"] == "Runtime.exceptionThrown":
                found.append(params["exceptionDetails"].get("text", "exception"))
            elif event["method"] == "Runtime.consoleAPICalled" and params.get("type") == "error":
                found.append(" ".join(str(a.get("value", a.get("description", ""))) for a in params["args"]))
            elif event["method"] == "Log.entryAdded" and params["entry"]["level"] == "error":
                found.append(params["entry"]["text"])
        return found

    def open(self, url, scale=1):
        """Loads url at the device pixel ratio `scale`; returns when the
        navigation was committed, with the time it was asked for."""
        self.scale = scale
        self.call("Emulation.setDeviceMetricsOverride",
                  {"width": 1000, "height": 800, "deviceScaleFactor": scale, "mobile": False})
        started = time.monotonic()
        self.call("Page.navigate", {"url": url})
        return started

    def emulate(self, width, height, scale, mobile=False, touch=False):
        """Makes the page a device's screen: `width` x `height` CSS pixels
        at the device pixel ratio `scale`, held upright or sideways as its
        sides say, a phone's or tablet's browser where `mobile`, with a
        touch screen where `touch`. Called again on a shown page, it turns
        or resizes the screen under the running page, without a reload."""
        self.scale = scale
        upright = height >= width
        self.call("Emulation.setDeviceMetricsOverride",
                  {"width": width, "height": height, "deviceScaleFactor": scale,
                   "mobile": mobile, "screenWidth": width, "screenHeight": height,
                   "screenOrientation": {"type": "portraitPrimary" if upright
                                         else "landscapePrimary",
                                         "angle": 0 if upright else 90}})
        self.call("Emulation.setTouchEmulationEnabled",
                  {"enabled": touch, "maxTouchPoints": 5 if touch else 1})

    def navigate(self, url):
        """Loads url on the screen emulate() made; returns the time it was
        asked for."""
        started = time.monotonic()
        self.call("Page.navigate", {"url": url})
        return started

    def evaluate(self, expression, session="", wait=False):
        """The value of a JavaScript expression in the page (None while a
        navigation replaces the document); with `wait`, that of the promise
        it gives, once settled. `session` is another tab's (open_tab)."""
        return self.call("Runtime.evaluate", {"expression": expression, "returnByValue": True,
                                              "awaitPromise": wait},
                         session=session)["result"].get("value")

    def reload(self):
        self.call("Page.reload")

    def open_tab(self, url):
        """Another tab of the same browser on url, in the background; its
        session, for evaluate()."""
        target = self.call("Target.createTarget", {"url": url, "background": True},
                           session=None)["targetId"]
        return self.call("Target.attachToTarget", {"targetId": target, "flatten": True},
                         session=None)["sessionId"]

    # Installing the page as a program.

    def installability_errors(self):
        """Why the browser would not offer to install the page: none when it
        would."""
        return self.call("Page.getInstallabilityErrors")["installabilityErrors"]

    def manifest(self):
        """The page's web app manifest: its address, the browser's complaints
        about it, and its text."""
        return self.call("Page.getAppManifest")

    # A tab in the background. Headless chromium has no window to minimise;
    # another tab brought to the front hides the page, as a person switching
    # tabs does, and closing it shows the page again.

    def hide(self):
        self.front = self.call("Target.createTarget",
                               {"url": "about:blank", "newWindow": False, "background": False},
                               session=None)["targetId"]
        self.call("Target.activateTarget", {"targetId": self.front}, session=None)
        wait_for("the page hidden", lambda: self.evaluate("document.visibilityState") == "hidden")

    def show(self):
        self.call("Target.closeTarget", {"targetId": self.front}, session=None)
        self.front = None
        self.call("Target.activateTarget", {"targetId": self.target}, session=None)
        wait_for("the page shown", lambda: self.evaluate("document.visibilityState") == "visible")

    # The page, as the DOM and the accessibility tree show it.

    def node(self, selector):
        """The element's node id, 0 while the page has none such (loading)."""
        root = self.call("DOM.getDocument")["root"]["nodeId"]
        try:
            return self.call("DOM.querySelector", {"nodeId": root, "selector": selector})["nodeId"]
        except AssertionError as error:
            # The document was replaced between the two calls, as a page
            # still loading may do: not there yet, ask again.
            if "Could not find node with given id" in str(error):
                return 0
            raise

    def element(self, selector):
        node = self.node(selector)
        if not node:
            raise AssertionError(f"the page has no {selector}")
        return node

    def box(self, selector):
        """The content box (left, top, width, height) in CSS pixels."""
        quad = self.call("DOM.getBoxModel", {"nodeId": self.element(selector)})["model"]["content"]
        return (quad[0], quad[1], quad[2] - quad[0], quad[5] - quad[1])

    def attributes(self, selector):
        flat = self.call("DOM.getAttributes", {"nodeId": self.element(selector)})["attributes"]
        return dict(zip(flat[::2], flat[1::2]))

    def heard(self, selector):
        """The text a screen reader reads in the element: its accessibility
        tree's static texts."""
        node = self.node(selector)
        if not node:
            return ""
        try:
            nodes = self.call("Accessibility.queryAXTree",
                              {"nodeId": node, "role": "StaticText"})["nodes"]
        except AssertionError as error:
            if "Could not find node with given id" in str(error):
                return ""  # replaced meanwhile, as in node()
            raise
        return "".join(node.get("name", {}).get("value", "") for node in nodes
                       if not node.get("ignored"))

    # A person's input, at CSS pixel positions of the page.

    def click(self, x, y):
        for kind in ("mouseMoved", "mousePressed", "mouseReleased"):
            self.call("Input.dispatchMouseEvent",
                      {"type": kind, "x": x, "y": y, "button": "left",
                       "buttons": 1 if kind == "mousePressed" else 0, "clickCount": 1})

    # A finger's touches, at CSS pixel positions of the page; each touch
    # point has its own id, as each finger has.

    def touch(self, kind, points):
        """One touch event: kind is touchStart, touchMove, touchEnd or
        touchCancel; points are the fingers still on the screen, as
        (x, y, id)."""
        self.call("Input.dispatchTouchEvent",
                  {"type": kind, "touchPoints": [{"x": x, "y": y, "id": finger}
                                                 for x, y, finger in points]})

    def tap(self, x, y, finger=0):
        self.touch("touchStart", [(x, y, finger)])
        self.touch("touchEnd", [])

    def drag(self, start, end, steps=8, finger=0):
        """A finger put down at `start`, moved in `steps` even steps to `end`
        and lifted there."""
        (x0, y0), (x1, y1) = start, end
        self.touch("touchStart", [(x0, y0, finger)])
        for step in range(1, steps + 1):
            self.touch("touchMove", [(x0 + (x1 - x0) * step / steps,
                                      y0 + (y1 - y0) * step / steps, finger)])
        self.touch("touchEnd", [])

    KEYS = {"Tab": ("Tab", 9), "Home": ("Home", 36), "End": ("End", 35),
            "ArrowRight": ("ArrowRight", 39), "ArrowLeft": ("ArrowLeft", 37), " ": ("Space", 32)}

    def key(self, key, shift=False):
        code, virtual = self.KEYS[key]
        common = {"key": key, "code": code, "windowsVirtualKeyCode": virtual,
                  "nativeVirtualKeyCode": virtual, "modifiers": 8 if shift else 0}
        down = dict(common, type="keyDown")
        if key == " ":
            down["text"] = " "
        self.call("Input.dispatchKeyEvent", down)
        self.call("Input.dispatchKeyEvent", dict(common, type="keyUp"))

    # Screenshots.

    def screenshot(self, left, top, width, height):
        """The page's pixels in a CSS rectangle, in device pixels."""
        data = self.call("Page.captureScreenshot",
                         {"format": "png", "clip": {"x": left, "y": top, "width": width,
                                                    "height": height, "scale": 1}})["data"]
        return pages.png_image(base64.b64decode(data), round(width * self.scale))
