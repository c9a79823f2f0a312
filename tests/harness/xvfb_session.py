"""A session on a private Xvfb with no window manager: windows found, keys pressed and the
pointer moved through xdotool, screenshots of the root window, the pointer's picture read through
XFixes, and what a window manager or another client does through libX11 (harness/x11.py)."""

import os
import signal
import time

from harness import x11, xdotool
from harness.display import XServer
from harness.pointer_image import pointer_image
from harness.screen import screenshot
from harness.session import Session

BUTTONS = {"left": "1", "middle": "2", "right": "3"}  # X's numbers


class XvfbSession(Session):
    """Xvfb of the given size, bits a pixel and further arguments; env is the environment of its
    programs, to which the session adds the server's DISPLAY."""

    places_windows = True

    def __init__(self, width, height, depth=24, xvfb_arguments=(), env=None):
        super().__init__(width, height, os.environ if env is None else env)
        self.server = XServer(width, height, depth, xvfb_arguments)
        self.display = None

    def begin(self):
        self.display = self.env["DISPLAY"] = self.server.start()
        self.prepare()

    def prepare(self):
        """What a suite sets up on the running server before the first program."""

    def finish(self):
        self.server.stop()

    def search(self, *criteria):
        """The shown windows that match (see harness/xdotool.py)."""
        return xdotool.search(self.env, *criteria)

    def geometry(self, window):
        return xdotool.geometry(self.env, window)

    def name(self, window):
        return xdotool.name(self.env, window)

    def xdotool(self, *arguments):
        xdotool.run(self.env, *arguments)

    def press_key(self, name):
        self.xdotool("key", name)

    def move_pointer(self, spot):
        self.xdotool("mousemove", *map(str, spot))

    def click(self, spot):
        self.xdotool("mousemove", *map(str, spot), "click", "1")

    def press(self, button):
        self.xdotool("mousedown", BUTTONS[button])

    def release(self, button):
        self.xdotool("mouseup", BUTTONS[button])

    def pointer_shows(self, picture, spot):
        """As the X server has the pointer's picture (XFixes)."""
        _, _, hot_spot, opaque = pointer_image(self.display)
        return hot_spot == (0, 0) and opaque == picture

    def screenshot(self, png=None):
        screen = screenshot(self.env, self.width, self.height)
        if png:
            screen.save(png)
        return screen

    def wait_drawn(self, window, seconds=10):
        """Until the window shows more than its background and frame: something drawn in it."""
        area = self.geometry(window)
        self.wait_for(lambda: len(self.screenshot().colours(area)) > 2, seconds,
                      "the window was not drawn")

    def click_held_still(self, process, aim_at):
        os.kill(process.pid, signal.SIGSTOP)
        try:
            time.sleep(0.2)  # the X server draws what the program sent before it stopped
            screen = self.screenshot()
            spot = aim_at(screen)
            if spot is None:
                return None
            self.click(spot)
            return screen
        finally:
            os.kill(process.pid, signal.SIGCONT)

    def close(self, window):
        """What a window manager does on the close box (harness/x11.py)."""
        x11.close(self.display, window)

    def drop_focus(self):
        x11.drop_focus(self.display)

    def hold_keyboard(self):
        return x11.hold_keyboard(self.display)
