# SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
# SPDX-License-Identifier: GPL-3.0-or-later

"""What the page test asks of a browser, whichever engine runs the page: the
web server, the page interface each driver fills in (devtools.py for
chromium, webdriver.py for WebKitGTK, bidi.py for Firefox), an X display of
its own for the engines that need one, and the screenshots read back as
pixels. Everything started here is ended here, by its process id."""

import base64
import os
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "e2e"))
SERVE = os.path.join(HERE, "..", "serve.py")
START_XVFB = os.path.join(HERE, "..", "..", "scripts", "lib", "start-xvfb")

import waiting  # noqa: E402 (found through the path above)

# Generous: CI's two cores compile the program's code in software.
DEADLINE = 120.0
# The browser's window, larger than the page's designed client size.
WINDOW_SIZE = (1000, 800)


def wait_for(what, condition, deadline=DEADLINE):
    """Polls `condition` until it returns something true, which it returns:
    the end-to-end tests' own wait, with this page's longer deadline."""
    return waiting.poll(condition, what, timeout=deadline)


def stop(process):
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def descendants(pid):
    """The process ids of pid's children and theirs, read from /proc: a
    driver's browser and the browser's helpers, to be ended by their ids
    should the driver leave them behind."""
    parents = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open(f"/proc/{entry}/stat") as stat:
                    # The name in parentheses may hold spaces; the parent's
                    # id is the second field after it.
                    parents[int(entry)] = int(stat.read().rpartition(")")[2].split()[1])
            except (OSError, IndexError, ValueError):
                pass
    found, frontier = [], [pid]
    while frontier:
        parent = frontier.pop()
        children = [child for child, of in parents.items() if of == parent]
        found += children
        frontier += children
    return found


def end_ids(pids):
    """Ends processes that are not this one's children, by their ids:
    asks, then insists on those still there once the deadline passes."""
    def alive(pid):
        try:
            with open(f"/proc/{pid}/stat") as stat:
                return stat.read().rpartition(")")[2].split()[0] != "Z"
        except OSError:
            return False

    for pid in pids:
        try:
            os.kill(pid, 15)
        except ProcessLookupError:
            pass
    end = time.monotonic() + 10
    while any(alive(pid) for pid in pids) and time.monotonic() < end:
        time.sleep(0.05)
    for pid in pids:
        if alive(pid):
            try:
                os.kill(pid, 9)
            except ProcessLookupError:
                pass


class Server:
    """serve.py on a free port of 127.0.0.1."""

    def __init__(self, folder):
        self.folder = tempfile.mkdtemp(prefix="matice-serve-")
        ready = os.path.join(self.folder, "port")
        self.process = subprocess.Popen([sys.executable, SERVE, "--port", "0",
                                         "--ready-file", ready, folder])
        wait_for("the web server", lambda: os.path.exists(ready) or self.process.poll() is not None)
        if self.process.poll() is not None:
            raise AssertionError("the web server did not start")
        with open(ready) as port:
            self.url = f"http://127.0.0.1:{port.read().strip()}/"

    def close(self):
        stop(self.process)
        shutil.rmtree(self.folder, ignore_errors=True)


class Display:
    """An Xvfb of its own (scripts/lib/start-xvfb), for a browser that needs
    an X server to have WebGL."""

    def __init__(self):
        self.folder = tempfile.mkdtemp(prefix="matice-xvfb-")
        started = subprocess.run([START_XVFB, "1280x1024x24", os.path.join(self.folder, "log")],
                                 stdout=subprocess.PIPE, check=True, text=True)
        number, pid = started.stdout.split()
        self.pid = int(pid)
        self.name = f":{number}"

    def close(self):
        # Not a child of this process (the script that started it has
        # ended): ended by its id and waited for through /proc.
        end_ids([self.pid])
        shutil.rmtree(self.folder, ignore_errors=True)


class Page:
    """One browser with one page, in a browser language. The drivers fill in
    these methods; a facility an engine lacks is named in `lacks`, with the
    reason, and the test says so instead of checking it there."""

    engine = "a browser"
    # Facility -> why this engine's page cannot offer it.
    lacks = {}
    # What this engine's page does otherwise than chromium's, said in the run.
    notes = []
    scale = 1

    def open(self, url, scale=1):
        """Loads url at the device pixel ratio `scale`; returns the time it
        was asked for."""
        raise NotImplementedError

    def evaluate(self, expression):
        """The value of a JavaScript expression in the page (None while a
        navigation replaces the document)."""
        raise NotImplementedError

    def click(self, x, y):
        """A left click at a CSS pixel position of the page."""
        raise NotImplementedError

    def key(self, key, shift=False):
        """A key of ACTION_KEYS pressed and released."""
        raise NotImplementedError

    def screenshot(self, left, top, width, height):
        """The page's pixels in a CSS rectangle, in device pixels, as an Image."""
        raise NotImplementedError

    def heard(self, selector):
        """The text a screen reader reads in the element ("" while there is
        no such element)."""
        raise NotImplementedError

    def errors(self):
        """The console errors and uncaught exceptions seen so far."""
        raise NotImplementedError

    def close(self):
        raise NotImplementedError

    # A timer of the page's own, beside the program's and like it: every
    # 100 ms, and when late, next 100 ms after it ran rather than at once
    # (as Qt schedules a coarse timer), so that the browser's throttling
    # delays both alike. Its runs are the page's clock times in ms.
    TIMER = """(() => {
        const runs = window.testTimerRuns = [];
        let due = performance.now() + 100;
        const run = () => {
            const now = performance.now();
            runs.push(now);
            due += 100;
            if (due < now)
                due = now + 100;
            setTimeout(run, due - now);
        };
        setTimeout(run, 100);
    })()"""

    def start_timer(self):
        self.evaluate(self.TIMER)

    def timer_runs(self):
        return self.evaluate("window.testTimerRuns")

    # Through script, for the engines whose protocol has no DOM of its own.

    def box(self, selector):
        """The content box (left, top, width, height) in CSS pixels."""
        box = self.evaluate(f"""(() => {{
            const element = document.querySelector({selector!r});
            if (!element)
                return null;
            const rect = element.getBoundingClientRect(), style = getComputedStyle(element);
            const side = name => parseFloat(style[name]) || 0;
            const left = rect.left + side("borderLeftWidth") + side("paddingLeft");
            const top = rect.top + side("borderTopWidth") + side("paddingTop");
            return [left, top,
                    rect.right - side("borderRightWidth") - side("paddingRight") - left,
                    rect.bottom - side("borderBottomWidth") - side("paddingBottom") - top];
        }})()""")
        if not box:
            raise AssertionError(f"the page has no {selector}")
        return tuple(box)

    def attributes(self, selector):
        found = self.evaluate(f"""(() => {{
            const element = document.querySelector({selector!r});
            return element && Object.fromEntries(
                Array.from(element.attributes, attribute => [attribute.name, attribute.value]));
        }})()""")
        if found is None:
            raise AssertionError(f"the page has no {selector}")
        return found

    def rendered_text(self, selector):
        """The nearest a page's script comes to what a screen reader reads:
        the element's rendered text, nothing where it or an ancestor is
        hidden from view or from assistive technology."""
        return self.evaluate(f"""(() => {{
            const element = document.querySelector({selector!r});
            if (!element || element.closest("[hidden], [aria-hidden=true]")
                || !element.getClientRects().length)
                return "";
            return element.innerText;
        }})()""") or ""


# Two frames of the page's: the program paints in an animation frame after
# the input that changed the window (and says so in the live region at
# once), so the first frame's callbacks run after the program's, and by the
# second the program's picture has been rendered. A hidden page has no
# frames, and nothing new to show.
NEXT_FRAMES = """new Promise(done => document.hidden ? done(true)
    : requestAnimationFrame(() => requestAnimationFrame(() => done(true))))"""


# WebDriver's key values (classic and BiDi alike), for Page.key.
ACTION_KEYS = {"Tab": "\ue004", "Home": "\ue011", "End": "\ue010", "ArrowRight": "\ue014",
               "ArrowLeft": "\ue012", " ": " "}
SHIFT = "\ue008"


def click_actions(x, y):
    """A WebDriver action sequence: the mouse to (x, y) of the viewport and a
    left click there."""
    return [{"type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"},
             "actions": [{"type": "pointerMove", "x": round(x), "y": round(y), "origin": "viewport"},
                         {"type": "pointerDown", "button": 0},
                         {"type": "pointerUp", "button": 0}]}]


def key_actions(key, shift=False):
    value = ACTION_KEYS[key]
    steps = [{"type": "keyDown", "value": value}, {"type": "keyUp", "value": value}]
    if shift:
        steps = [{"type": "keyDown", "value": SHIFT}] + steps + [{"type": "keyUp", "value": SHIFT}]
    return [{"type": "key", "id": "keyboard", "actions": steps}]


def png_image(png, columns=None, crop=None):
    """A PNG's pixels as an Image; `crop` (left, top, width, height) in the
    PNG's pixels cuts a rectangle out first."""
    arguments = ["convert", "png:-"]
    if crop:
        left, top, width, height = crop
        arguments += ["-crop", f"{width}x{height}+{left}+{top}", "+repage"]
    converted = subprocess.run(arguments + ["-depth", "8", "rgb:-"], input=png,
                               capture_output=True, check=True)
    if columns is None:
        columns = crop[2] if crop else png_size(png)[0]
    return Image(converted.stdout, columns)


def png_size(png):
    """Width and height from the PNG's header."""
    return int.from_bytes(png[16:20], "big"), int.from_bytes(png[20:24], "big")


def decoded_png(data):
    return base64.b64decode(data)


class Image:
    def __init__(self, raw, columns):
        self.raw = raw
        self.columns = columns
        self.rows = len(raw) // (3 * columns)

    def pixel(self, x, y):
        if not (0 <= x < self.columns and 0 <= y < self.rows):
            raise IndexError(f"({x},{y}) is outside the {self.columns} x {self.rows} screenshot")
        start = 3 * (y * self.columns + x)
        return tuple(self.raw[start:start + 3])


class Window:
    """What views.py expects of a window: its place in the screenshot and its
    scale."""

    def __init__(self, scale, size):
        self.x = self.y = 0
        self.scale = scale
        self.width, self.height = (round(side * scale) for side in size)

    def device(self, x, y):
        return (int((x + 0.5) * self.scale), int((y + 0.5) * self.scale))


class Shot:
    """A screenshot of the canvas, read in designed client coordinates."""

    def __init__(self, image, scale, size):
        self.image = image
        self.window = Window(scale, size)

    def at(self, x, y):
        return self.image.pixel(*self.window.device(x, y))

    def ink(self, rect, background):
        left, top, width, height = rect
        return [(x, y) for y in range(top, top + height) for x in range(left, left + width)
                if self.at(x, y) != background]
