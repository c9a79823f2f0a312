"""What a window manager or another client does to a display, through libX11: ask a window to
close, drop the keyboard's focus, hold the keyboard."""

import ctypes


def close(display, window):
    """What a window manager does when the user clicks the close box or presses Alt+F4: it asks
    the window to close itself with a WM_DELETE_WINDOW message."""
    with _XConnection(display) as (x11, connection):
        message = _ClientMessage(
            type=33, window=int(window), format=32,  # ClientMessage
            message_type=x11.XInternAtom(connection, b"WM_PROTOCOLS", 0))
        message.data[0] = x11.XInternAtom(connection, b"WM_DELETE_WINDOW", 0)
        x11.XSendEvent(connection, int(window), 0, 0, ctypes.byref(_Event(message=message)))


def hold_keyboard(display):
    """Another client's active grab of the keyboard, held until the returned holder's
    release()."""
    return _KeyboardHolder(display)


def drop_focus(display):
    """Gives the keyboard's focus to no window at all, so that a key reaches only a window that
    holds the keyboard."""
    with _XConnection(display) as (x11, connection):
        x11.XSetInputFocus(connection, 0, 0, 0)  # None, RevertToNone, CurrentTime


class _XConnection:
    """libX11 and a connection to the display, closed on the way out after a flush."""

    def __init__(self, display):
        self.display = display
        x11 = self.x11 = ctypes.CDLL("libX11.so.6")
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XInternAtom.restype = ctypes.c_ulong
        x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                                   ctypes.c_void_p]
        x11.XSetInputFocus.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int,
                                       ctypes.c_ulong]
        x11.XFlush.argtypes = [ctypes.c_void_p]
        x11.XCloseDisplay.argtypes = [ctypes.c_void_p]

    def __enter__(self):
        self.connection = self.x11.XOpenDisplay(self.display.encode())
        if not self.connection:
            raise RuntimeError(f"cannot open display {self.display}")
        return self.x11, self.connection

    def __exit__(self, *exc):
        self.x11.XFlush(self.connection)
        self.x11.XCloseDisplay(self.connection)


class _KeyboardHolder(_XConnection):
    """A client that holds the keyboard from its start until release()."""

    def __init__(self, display):
        super().__init__(display)
        self.x11.XGrabKeyboard.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int,
                                           ctypes.c_int, ctypes.c_int, ctypes.c_ulong]
        self.x11.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.__enter__()
        root = self.x11.XDefaultRootWindow(self.connection)
        # owner events off, both modes asynchronous, now
        if self.x11.XGrabKeyboard(self.connection, root, 0, 1, 1, 0) != 0:
            raise RuntimeError("the keyboard could not be grabbed")
        self.x11.XSync(self.connection, 0)

    def release(self):
        self.__exit__(None, None, None)


class _ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("data", ctypes.c_long * 5)]


class _Event(ctypes.Union):
    _fields_ = [("message", _ClientMessage), ("pad", ctypes.c_long * 24)]
