# SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
# SPDX-License-Identifier: GPL-3.0-or-later

"""The X protocol requests the tests make themselves, through libX11 and
ctypes: the close request a window manager sends, and the windows created on
a display while a test watches."""

import ctypes

from waiting import poll

class _ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class _Event(ctypes.Union):
    # Xlib's XEvent is as large as 24 longs whatever its kind.
    _fields_ = [("client", _ClientMessage), ("pad", ctypes.c_long * 24)]


def xlib():
    """libX11 through ctypes, with the signatures of the calls used here."""
    lib = ctypes.CDLL("libX11.so.6")
    lib.XOpenDisplay.restype = ctypes.c_void_p
    lib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    lib.XInternAtom.restype = ctypes.c_ulong
    lib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    lib.XGetSelectionOwner.restype = ctypes.c_ulong
    lib.XGetSelectionOwner.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    lib.XGetWMProtocols.argtypes = [ctypes.c_void_p, ctypes.c_ulong,
                                    ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                                    ctypes.POINTER(ctypes.c_int)]
    lib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                               ctypes.POINTER(_Event)]
    lib.XDefaultRootWindow.restype = ctypes.c_ulong
    lib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    lib.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
    lib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    lib.XPending.argtypes = [ctypes.c_void_p]
    lib.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(_Event)]
    lib.XFree.argtypes = [ctypes.c_void_p]
    lib.XFlush.argtypes = [ctypes.c_void_p]
    lib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    return lib


def send_delete_window(display, window):
    """Sends the window the WM_DELETE_WINDOW message a window manager sends
    when its user closes it; fails unless the window takes part in that
    protocol (a window manager would kill its client instead)."""
    lib = xlib()
    connection = lib.XOpenDisplay(display.encode())
    if not connection:
        raise AssertionError(f"cannot open the display {display}")
    try:
        protocols_atom = lib.XInternAtom(connection, b"WM_PROTOCOLS", 0)
        delete_atom = lib.XInternAtom(connection, b"WM_DELETE_WINDOW", 0)
        protocols, count = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_int()
        if lib.XGetWMProtocols(connection, window, ctypes.byref(protocols), ctypes.byref(count)):
            taken = [protocols[i] for i in range(count.value)]
            lib.XFree(protocols)
        else:
            taken = []
        if delete_atom not in taken:
            raise AssertionError("the window does not take WM_DELETE_WINDOW in WM_PROTOCOLS")
        event = _Event()
        event.client.type = 33  # ClientMessage
        event.client.window = window
        event.client.message_type = protocols_atom
        event.client.format = 32
        event.client.data[0] = delete_atom
        event.client.data[1] = 0  # CurrentTime
        if not lib.XSendEvent(connection, window, 0, 0, ctypes.byref(event)):
            raise AssertionError("XSendEvent refused the close request")
        lib.XFlush(connection)
    finally:
        lib.XCloseDisplay(connection)


class WindowsCreated:
    """Records every top-level window created on the display while it is
    entered, however briefly it lived: the X server reports each creation
    to a client that listens on the root window."""

    CREATE_NOTIFY = 16
    SUBSTRUCTURE_NOTIFY_MASK = 1 << 19

    def __init__(self, display):
        self.display = display
        self.created = []

    def __enter__(self):
        self.lib = xlib()
        self.connection = poll(lambda: self.lib.XOpenDisplay(self.display.encode()),
                               f"a connection to the display {self.display}")
        root = self.lib.XDefaultRootWindow(self.connection)
        self.lib.XSelectInput(self.connection, root, self.SUBSTRUCTURE_NOTIFY_MASK)
        self.lib.XSync(self.connection, 0)
        return self

    def __exit__(self, *exc):
        # Every request other clients made before this round trip has been
        # handled and its events queued for this client.
        self.lib.XSync(self.connection, 0)
        event = _Event()
        while self.lib.XPending(self.connection):
            self.lib.XNextEvent(self.connection, ctypes.byref(event))
            if event.client.type == self.CREATE_NOTIFY:
                self.created.append(event.pad[5])  # XCreateWindowEvent.window
        self.lib.XCloseDisplay(self.connection)
        return False


class _Rectangle(ctypes.Structure):
    _fields_ = [("x", ctypes.c_short), ("y", ctypes.c_short),
                ("width", ctypes.c_ushort), ("height", ctypes.c_ushort)]


class _DamageNotify(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                ("drawable", ctypes.c_ulong), ("damage", ctypes.c_ulong),
                ("level", ctypes.c_int), ("more", ctypes.c_int), ("timestamp", ctypes.c_ulong),
                ("area", _Rectangle), ("geometry", _Rectangle)]


class Drawing:
    """Every rectangle drawn into a window while it is entered, in the order
    the X server drew them, as its DAMAGE extension reports them: what a
    program drew and when, relative to the other drawing, without a clock."""

    REPORT_RAW_RECTANGLES = 0
    DAMAGE_NOTIFY = 0

    def __init__(self, display, window):
        self.display = display
        self.window = window
        self.rectangles = []

    def __enter__(self):
        self.lib = xlib()
        self.damage = ctypes.CDLL("libXdamage.so.1")
        self.damage.XDamageQueryExtension.argtypes = [ctypes.c_void_p,
                                                      ctypes.POINTER(ctypes.c_int),
                                                      ctypes.POINTER(ctypes.c_int)]
        self.damage.XDamageCreate.restype = ctypes.c_ulong
        self.damage.XDamageCreate.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int]
        self.connection = self.lib.XOpenDisplay(self.display.encode())
        if not self.connection:
            raise AssertionError(f"cannot open the display {self.display}")
        event_base, error_base = ctypes.c_int(), ctypes.c_int()
        if not self.damage.XDamageQueryExtension(self.connection, ctypes.byref(event_base),
                                                 ctypes.byref(error_base)):
            self.lib.XCloseDisplay(self.connection)
            raise AssertionError(f"the X server of {self.display} has no DAMAGE extension")
        self.notify = event_base.value + self.DAMAGE_NOTIFY
        self.damage.XDamageCreate(self.connection, self.window, self.REPORT_RAW_RECTANGLES)
        self.lib.XSync(self.connection, 0)
        return self

    def __exit__(self, *exc):
        self.lib.XCloseDisplay(self.connection)
        return False

    def read(self):
        """Adds what was drawn up to now to `rectangles`, (x, y, width, height)
        in the window's coordinates, and returns them."""
        self.lib.XSync(self.connection, 0)
        event = _Event()
        while self.lib.XPending(self.connection):
            self.lib.XNextEvent(self.connection, ctypes.byref(event))
            if event.client.type == self.notify:
                area = ctypes.cast(ctypes.byref(event), ctypes.POINTER(_DamageNotify))[0].area
                self.rectangles.append((area.x, area.y, area.width, area.height))
        return self.rectangles
