# SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
# SPDX-License-Identifier: GPL-3.0-or-later

"""WebKitGTK, Safari's engine, on an X display of its own, driven through
its WebDriver (WebKitWebDriver, which starts the engine's MiniBrowser) with
Selenium, over classic WebDriver: the mouse and the keyboard as input
actions and screenshots of the viewport. Classic WebDriver has neither the
accessibility tree nor the console: what a screen reader would read is the
element's rendered text, read through script, and the errors are those the
page reports to listeners the test adds once the page has loaded. The browser
language follows the locale (compiled for the run), the device pixel ratio
GTK's scale; the page is hidden by minimising its window. Everything started
here is ended here, by its process id."""

import glob
import os
import shutil
import socket
import subprocess
import tempfile
import time
import warnings

import pages
from pages import wait_for

from selenium import webdriver
from selenium.common.exceptions import WebDriverException
from selenium.webdriver.remote.command import Command
from selenium.webdriver.webkitgtk.options import Options

# The engine's own browser, in the library's folder of the machine's
# architecture (WebKitWebDriver's package depends on it).
MINIBROWSERS = glob.glob("/usr/lib/*/webkit2gtk-4.1/MiniBrowser")

# Listeners for what the page would otherwise only tell the console: its
# uncaught exceptions, rejected promises and console errors.
WATCH_ERRORS = """(() => {
    if (window.testErrors)
        return;
    const errors = window.testErrors = [];
    addEventListener("error", event => errors.push(
        `${event.message} (${event.filename}:${event.lineno}:${event.colno})`));
    addEventListener("unhandledrejection", event => errors.push(
        `${event.reason} at ${event.reason && event.reason.stack}`));
    const error = console.error.bind(console);
    console.error = (...values) => {
        errors.push(values.map(value => value && value.stack ? `${value} at ${value.stack}`
                                                             : String(value)).join(" "));
        error(...values);
    };
})()"""


def free_port():
    """A port of 127.0.0.1 free now, for a driver that cannot pick its own."""
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


class Page(pages.Page):
    """One WebKitWebDriver, its MiniBrowser with one page, in a browser
    language."""

    engine = "WebKitGTK"
    lacks = {
        "no webgl": "this test has no way to switch WebGL off in WebKitGTK's MiniBrowser",
        "no webassembly": "neither MiniBrowser's settings nor JavaScriptCore's options from the "
                          "environment turn WebAssembly off",
        "slowed hidden timers": "WebKitGTK, driven by WebKitWebDriver, runs a minimised "
                                "page's timers at their own pace",
        "backward tab": "WebKitWebDriver's Shift+Tab reaches the page as the key "
                        "\"Unidentified\" (its code Tab), not as Tab",
    }

    notes = ["classic WebDriver has no accessibility tree; what a screen reader reads in the live "
             "region is the region's rendered text, read through script",
             "classic WebDriver has no console; the page's errors are those it reports to "
             "listeners added once it has loaded"]

    def __init__(self, display, language="cs-CZ", scale=1):
        self.folder = tempfile.mkdtemp(prefix="matice-webkit-")
        environment = dict(os.environ, DISPLAY=display.name)
        for name in [n for n in environment if n.startswith("LC_")] + ["WAYLAND_DISPLAY"]:
            environment.pop(name, None)
        # The device pixel ratio is GTK's scale, fixed when the browser starts.
        self.scale = scale
        environment["GDK_SCALE"] = str(scale)
        environment.pop("GDK_DPI_SCALE", None)
        self.log = open(os.path.join(self.folder, "driver.log"), "wb")
        self.driver = None
        self.browser = []
        self.process = None
        try:
            # The engine's language is the locale's (C's is "C"), compiled
            # for the run: the machine need not have it.
            locale = language.replace("-", "_")
            subprocess.run(["localedef", "-i", locale, "-f", "UTF-8",
                            os.path.join(self.folder, f"{locale}.UTF-8")],
                           check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
            environment.update(LOCPATH=self.folder, LANG=f"{locale}.UTF-8", LANGUAGE=locale)
            # A driver that finds its port taken ends at once; another port
            # is tried.
            for _ in range(5):
                port = free_port()
                self.process = subprocess.Popen(["WebKitWebDriver", f"--port={port}"],
                                                stdin=subprocess.DEVNULL, stdout=self.log,
                                                stderr=self.log, env=environment)
                if wait_for("WebKitWebDriver's port", lambda: self._listening(port)) == "listening":
                    break
                pages.stop(self.process)
            else:
                raise AssertionError("WebKitWebDriver did not start: " + self._log_text())
            options = Options()
            if not MINIBROWSERS:
                raise AssertionError("WebKitGTK's MiniBrowser is not installed")
            options.binary_location = MINIBROWSERS[0]
            options.add_argument("--automation")
            with warnings.catch_warnings():
                # Selenium's own default capabilities for the engine name a
                # platform, which it then warns about.
                warnings.simplefilter("ignore", DeprecationWarning)
                self.driver = webdriver.Remote(command_executor=f"http://127.0.0.1:{port}",
                                               options=options)
            # The browser and its web and network processes, whose ids are
            # known while they run.
            self.browser = pages.descendants(self.process.pid)
            self.driver.set_window_rect(0, 0, *pages.WINDOW_SIZE)
        except BaseException:
            self.close()
            raise

    def _listening(self, port):
        """"listening", "ended", or None while the driver starts."""
        if self.process.poll() is not None:
            return "ended"
        try:
            with socket.create_connection(("127.0.0.1", port), timeout=1):
                return "listening"
        except OSError:
            return None

    def _log_text(self):
        with open(os.path.join(self.folder, "driver.log"), "rb") as log:
            return log.read().decode(errors="replace")[-2000:]

    def close(self):
        # Those started since (a new web process for a new page, say) too.
        if self.process is not None:
            self.browser = sorted(set(self.browser) | set(pages.descendants(self.process.pid)))
        try:
            if self.driver is not None:
                try:
                    self.driver.quit()
                except (WebDriverException, OSError):
                    pass
        finally:
            if self.process is not None:
                pages.stop(self.process)
            pages.end_ids(self.browser)
            self.log.close()
            shutil.rmtree(self.folder, ignore_errors=True)

    def open(self, url, scale=1):
        if scale != self.scale:
            raise AssertionError(f"a page of the browser started at scale {self.scale} "
                                 f"opened at {scale}")
        started = time.monotonic()
        self.driver.get(url)  # returns once the page has loaded
        self.evaluate(WATCH_ERRORS)
        return started

    def evaluate(self, expression):
        try:
            return self.driver.execute_script(f"return ({expression});")
        except WebDriverException as error:
            raise AssertionError(f"{expression[:60]!r}: {error.msg}") from None

    def click(self, x, y):
        self.driver.execute(Command.W3C_ACTIONS, {"actions": pages.click_actions(x, y)})

    def key(self, key, shift=False):
        self.driver.execute(Command.W3C_ACTIONS, {"actions": pages.key_actions(key, shift)})

    def screenshot(self, left, top, width, height):
        # What the program painted for the input so far, not a frame before;
        # then the viewport's, cut to the rectangle.
        try:
            self.driver.execute_async_script(
                f"({pages.NEXT_FRAMES}).then(arguments[arguments.length - 1]);")
        except WebDriverException as error:
            raise AssertionError(f"waiting for the page's frames: {error.msg}") from None
        png = self.driver.get_screenshot_as_png()
        crop = tuple(round(side * self.scale) for side in (left, top, width, height))
        return pages.png_image(png, crop=crop)

    # The page hidden: its window minimised, as a person does with the
    # browser's window, and shown again in its place. (With a new tab of
    # classic WebDriver's in front, the page still says it is visible.)

    def hide(self):
        self.driver.minimize_window()
        wait_for("the page hidden", lambda: self.evaluate("document.visibilityState") == "hidden")

    def show(self):
        self.driver.set_window_rect(0, 0, *pages.WINDOW_SIZE)
        wait_for("the page shown", lambda: self.evaluate("document.visibilityState") == "visible")

    def heard(self, selector):
        return self.rendered_text(selector)

    def errors(self):
        return self.evaluate("window.testErrors || ['the page was replaced']")
