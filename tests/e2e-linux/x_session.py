"""The native zunk on a private X server with no window manager: Xvfb of its own, at the given
dots per inch, and a home, configuration and runtime folder of its own, so that the settings and
the single-copy lock of the user's own zunk, or of a copy running elsewhere, are never touched.
Programs are found by the processes the session started and windows by those processes' ids."""

import ctypes
import os
import shutil
import subprocess
import tempfile
import time

from wine_session import PrivateX  # the Wine tests' helpers, in tests/e2e


def pattern(x, y):
    """The test desktop's pixel: no colour of the saver's own has that much blue."""
    return (x % 256, y % 256, 64 + 32 * ((x // 256 + y // 256) % 4))


def pattern_rows(width, height):
    """The whole test desktop as raw RGB, one bytes object a row."""
    rows = []
    for y in range(height):
        row = bytearray()
        for x in range(width):
            row += bytes(pattern(x, y))
        rows.append(bytes(row))
    return rows


class XSession(PrivateX):
    """Xvfb of the given size at the given dots per inch, and of the given bits a pixel with the
    given further Xvfb arguments if any; the programs it started and the server stop with the
    session, and its folders go."""

    def __init__(self, program, width, height, dpi=96, depth=24, xvfb_arguments=()):
        self.program, self.width, self.height, self.dpi = program, width, height, dpi
        self.depth, self.xvfb_arguments = depth, xvfb_arguments
        self.display = None
        self.root = tempfile.mkdtemp(prefix="zunk-e2e-")
        self.config = os.path.join(self.root, "config")
        runtime = os.path.join(self.root, "runtime")
        os.mkdir(runtime, 0o700)
        self.env = {name: value for name, value in os.environ.items()
                    if not name.startswith(("WAYLAND_", "QT_"))}
        self.env.update(HOME=os.path.join(self.root, "home"), XDG_CONFIG_HOME=self.config,
                        XDG_RUNTIME_DIR=runtime, QT_QPA_PLATFORM="xcb",
                        QT_LOGGING_RULES="zunk.sound.debug=true")
        self.programs = []

    def __enter__(self):
        self.start_x_server(self.depth, self.xvfb_arguments)
        try:
            self.set_xft_dpi(self.dpi)
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def __exit__(self, *exc):
        self.end_programs()
        self.stop_x_server()
        shutil.rmtree(self.root, ignore_errors=True)

    def set_xft_dpi(self, dpi):
        """The X server's Xft.dpi resource, which Qt takes for the screen's logical dots per
        inch."""
        subprocess.run(["xrdb", "-nocpp", "-merge"], input=f"Xft.dpi: {dpi}\n", text=True,
                       env=self.env, check=True)

    def settings_path(self):
        return os.path.join(self.config, "zunk", "ZUNK.ini")

    def paint_desktop(self):
        """The test desktop as the root window's background, which stays when the painter ends."""
        png = os.path.join(self.root, "desktop.png")
        raw = b"".join(pattern_rows(self.width, self.height))
        subprocess.run(["convert", "-size", f"{self.width}x{self.height}", "-depth", "8", "rgb:-",
                        png], input=raw, check=True)
        # display's exit status says nothing here: the screen does.
        subprocess.run(["display", "-window", "root", png], env=self.env,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.wait_for(lambda: self.screenshot().pixel(300, 300) == pattern(300, 300), 10,
                      "the desktop pattern was not painted")

    def start(self, *arguments, env=None, cwd=None, user=None, preexec_fn=None):
        """zunk with the arguments, in the session's environment or the given one, in the folder
        cwd if given, as the user id user if given; its standard error goes to a file of its own
        (log()). preexec_fn runs in the child before zunk starts."""
        log = open(os.path.join(self.root, f"stderr-{len(self.programs)}.txt"), "w")
        as_user = {} if user is None else dict(user=user, group=user, extra_groups=[])
        process = subprocess.Popen([self.program, *arguments], env=env or self.env, cwd=cwd,
                                   stdout=subprocess.DEVNULL, stderr=log, preexec_fn=preexec_fn,
                                   **as_user)
        log.close()
        process.log = log.name
        self.programs.append(process)
        return process

    @staticmethod
    def log(process):
        with open(process.log) as file:
            return file.read()

    def end_programs(self):
        """Kills what this session started and still runs, so that a failed test leaves no copy
        behind for the next."""
        for program in self.programs:
            if program.poll() is None:
                program.kill()
                program.wait()

    def windows(self, process):
        """The shown top-level windows of one of this session's processes: the root's children,
        as no window manager runs (a picture box is a window of its own, below its form's). A
        window that vanishes while xdotool looks at it ends xdotool with an X error and no
        output, which is not "none", so it looks again."""
        deadline = time.monotonic() + 10
        while True:
            found = subprocess.run(["xdotool", "search", "--maxdepth", "1", "--onlyvisible",
                                    "--pid", str(process.pid)], env=self.env,
                                   capture_output=True, text=True)
            if found.returncode == 0 or not found.stderr:
                return found.stdout.split()
            if time.monotonic() > deadline:
                raise RuntimeError(f"xdotool search keeps failing: {found.stderr.strip()}")

    def wait_window(self, process, seconds=30):
        self.wait_for(lambda: self.windows(process), seconds, "no window appeared")
        return self.windows(process)[0]

    def name(self, window):
        return subprocess.run(["xdotool", "getwindowname", window], env=self.env,
                              capture_output=True, text=True, check=True).stdout.rstrip("\n")

    def keys(self, *keys):
        """Presses the keys in turn, to whichever window has the keyboard."""
        for key in keys:
            self.xdotool("key", key)
            time.sleep(0.1)

    def close(self, window):
        """What a window manager does when the user clicks the close box or presses Alt+F4: it
        asks the window to close itself with a WM_DELETE_WINDOW message."""
        with _XConnection(self.display) as (x11, connection):
            message = _ClientMessage(
                type=33, window=int(window), format=32,  # ClientMessage
                message_type=x11.XInternAtom(connection, b"WM_PROTOCOLS", 0))
            message.data[0] = x11.XInternAtom(connection, b"WM_DELETE_WINDOW", 0)
            x11.XSendEvent(connection, int(window), 0, 0, ctypes.byref(_Event(message=message)))

    def hold_keyboard(self):
        """Another client's active grab of the keyboard, held until the returned connection's
        release()."""
        return _KeyboardHolder(self.display)

    def drop_focus(self):
        """Gives the keyboard's focus to no window at all, so that a key reaches only a window
        that holds the keyboard."""
        with _XConnection(self.display) as (x11, connection):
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
