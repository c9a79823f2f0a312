"""The native zunk under one of the harness's private headless desktops (GNOME Shell, KWin), on
Qt's Wayland platform or, with xwayland, as an X client of the desktop's XWayland, with a home,
configuration and runtime folder of its own (harness/native.py), on the desktop's session bus. A
desktop names no client's windows to a test, so what shows is told from screenshots."""

import os
import time

from harness.dialog_layout import face_area
from harness.native import NativeZunk, environment
from harness.other_window import OtherWindow
from harness.session import Session

REST = 0.25  # between two screenshots that show the screen at rest
TITLE_BAR = 36  # pixels above the face, and at its right end, that hold a frame's close box
DARK = 3 * 100  # the close box's mark: each channel about 100 or less
LIGHT = 3 * 180  # a title bar: each channel about 180 or more


def close_box(screen, face):
    """The middle of the dark mark at the right end of the title bar, the light rows right above
    the face, where a frame holds its close box."""
    left, top, width, _ = face
    bar = top
    while bar > max(0, top - TITLE_BAR) and sum(screen.pixel(left + 2, bar - 1)) > LIGHT:
        bar -= 1
    dark = [(x, y) for y in range(bar, top) for x in range(left + width - TITLE_BAR, left + width)
            if sum(screen.pixel(x, y)) < DARK]
    if not dark:
        raise AssertionError(f"no close box shows above the window at {face}")
    return (sum(x for x, _ in dark) // len(dark), sum(y for _, y in dark) // len(dark))


class DesktopSession(NativeZunk, Session):
    """The desktop that shell(root) makes, which starts, stops, shows its programs' environment
    (client_env, x_client_env), takes screenshots, presses keys and clicks; dpi, if given, is the
    dots per inch Qt takes for the screen. The programs the session started and the desktop stop
    with the session, and its folders go.

    The program's window a scenario can find here is the settings dialog, by its grey face: its
    id is the area the face covers."""

    def __init__(self, program, width, height, shell, xwayland=False, dpi=None):
        super().__init__(width, height, environment("DISPLAY", "DBUS_", "XDG_"),
                         "zunk-e2e-desktop-")
        self.program, self.xwayland = program, xwayland
        self.shell = shell(self.root)
        self.use_own_folders("wayland", dpi)

    def begin(self):
        self.shell.start()
        self.env.update(self.shell.client_env())

    def finish(self):
        self.shell.stop()

    def zunk(self, *arguments):
        env = self.env
        if self.xwayland:
            env = {name: value for name, value in env.items() if name != "WAYLAND_DISPLAY"}
            env.update(self.shell.x_client_env(), QT_QPA_PLATFORM="xcb")
        return self.launch([self.program, *arguments], env=env)

    def screenshot(self, png=None):
        screen = self.shell.screenshot()
        if png:
            screen.save(png)
        return screen

    def press_key(self, name):
        self.shell.key(name)

    def click(self, spot):
        self.shell.click(*spot)

    def other_window(self):
        """Another program's window, on the desktop's Wayland (see harness/other_window.py)."""
        return OtherWindow(dict(self.env, GDK_BACKEND="wayland"))

    def shown_windows(self, process):
        """The dialog's face where the screen shows it at rest (a desktop may show a window
        growing into its place), while the process runs."""
        if process.poll() is not None:
            return []
        first = face_area(self.screenshot())
        time.sleep(REST)
        return [first] if first is not None and face_area(self.screenshot()) == first else []

    def geometry(self, window):
        """The area of the face: the dialog's inner area, wherever the desktop put it."""
        return window

    def gone(self, process):
        """Ended, and no face left on the screen that no other copy of the session's shows."""
        if process.poll() is None:
            return False
        others = any(other.poll() is None for other in self.programs if other is not process)
        return others or face_area(self.screenshot()) is None

    def take_keyboard(self, window):
        """The desktop hands a window it shows the keys, and the window draws its focus then: at
        rest for a while, it has them."""
        left, top, width, height = window

        def looks():
            screen = self.screenshot()
            return b"".join(screen.rgb[3 * (screen.width * y + left):
                                       3 * (screen.width * y + left + width)]
                            for y in range(top, top + height))

        def at_rest():
            shots = []
            for _ in range(3):
                shots.append(looks())
                time.sleep(REST)
            return shots[0] == shots[1] == shots[2]

        self.wait_for(at_rest, 10, "the window does not come to rest")

    def use_close_box(self, window):
        """A click on the close box of the frame above the face, as a user closes the window:
        the close box is the dark mark at the right end of the title bar."""
        self.shell.park_pointer()  # a close box under the pointer looks otherwise, with its tip
        time.sleep(2 * REST)
        self.click(close_box(self.screenshot(), window))
