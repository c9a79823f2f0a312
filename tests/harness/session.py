"""A session: a private X server, a folder of its own, the environment its programs run in and
the processes it started, which it alone ends (by their ids) when it stops."""

import os
import shutil
import signal
import subprocess
import tempfile
import time

from harness import x11
from harness.display import XServer
from harness.pointer_image import pointer_image
from harness.screen import screenshot

PAUSE = 0.05  # between two looks at something the test waits for
BUTTONS = {"left": "1", "middle": "2", "right": "3"}  # X's numbers


def wait_for(condition, seconds, failure):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if condition():
            return
        time.sleep(PAUSE)
    raise AssertionError(failure)


def need(*tools):
    missing = [tool for tool in tools if shutil.which(tool) is None]
    if missing:
        raise SystemExit(f"missing tools: {' '.join(missing)}")


class Session:
    """Xvfb of the given size, bits a pixel and further arguments, and a folder (root) of the
    session's own; env is the environment of its programs and names the server. Everything the
    session started stops with it, and its folder goes."""

    wait_for = staticmethod(wait_for)

    def __init__(self, width, height, depth=24, xvfb_arguments=(), env=None):
        self.width, self.height = width, height
        self.server = XServer(width, height, depth, xvfb_arguments)
        self.display = None
        self.root = tempfile.mkdtemp(prefix="zunk-e2e-")
        self.env = dict(os.environ if env is None else env)
        self.programs = []

    def __enter__(self):
        try:
            self.display = self.env["DISPLAY"] = self.server.start()
            self.prepare()
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def prepare(self):
        """What a suite sets up on the running server before the first program."""

    def __exit__(self, *exc):
        self.end_programs()
        self.server.stop()
        shutil.rmtree(self.root, ignore_errors=True)

    def launch(self, command, env=None, stderr=subprocess.DEVNULL, **options):
        """Starts the command in the session's environment or the given one; ended with the
        session."""
        process = subprocess.Popen(command, env=env or self.env, stdout=subprocess.DEVNULL,
                                   stderr=stderr, **options)
        self.programs.append(process)
        return process

    def end_programs(self):
        """Kills what this session started and still runs, so that a failed test leaves no copy
        behind for the next."""
        for program in self.programs:
            if program.poll() is None:
                program.kill()
                program.wait()

    def search(self, *criteria):
        """The shown windows that match. A window that vanishes while xdotool looks at it ends
        xdotool with an X error and no output, which is not "none", so it looks again."""
        deadline = time.monotonic() + 10
        while True:
            found = subprocess.run(["xdotool", "search", "--onlyvisible", *criteria],
                                   env=self.env, capture_output=True, text=True)
            if found.returncode == 0 or not found.stderr:
                return found.stdout.split()
            if time.monotonic() > deadline:
                raise RuntimeError(f"xdotool search keeps failing: {found.stderr.strip()}")
            time.sleep(PAUSE)

    def geometry(self, window):
        """(left, top, width, height) of an X window."""
        shell = subprocess.run(["xdotool", "getwindowgeometry", "--shell", window], env=self.env,
                               capture_output=True, text=True, check=True).stdout
        values = dict(line.split("=", 1) for line in shell.split())
        return tuple(int(values[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))

    def name(self, window):
        return subprocess.run(["xdotool", "getwindowname", window], env=self.env,
                              capture_output=True, text=True, check=True).stdout.rstrip("\n")

    def xdotool(self, *arguments):
        subprocess.run(["xdotool", *arguments], env=self.env, check=True)

    def keys(self, *keys):
        """Presses the keys in turn, to whichever window has the keyboard, with a user's pause
        between two."""
        for key in keys:
            self.xdotool("key", key)
            time.sleep(0.1)

    def press_key(self, key):
        """A key press and release, to whichever window has the keyboard."""
        self.xdotool("key", key)

    def move_pointer(self, spot):
        self.xdotool("mousemove", *map(str, spot))

    def press(self, button):
        """The mouse button ("left", "middle", "right") down where the pointer is."""
        self.xdotool("mousedown", BUTTONS[button])

    def release(self, button):
        self.xdotool("mouseup", BUTTONS[button])

    def pointer_shows(self, picture, spot):
        """The pointer at spot shows picture ({(x, y): colour} of its opaque pixels) with its hot
        spot at the picture's top-left corner, as the X server has it (XFixes)."""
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
        """Stops the process while it takes a screenshot and clicks where aim_at(screenshot) says,
        then lets it run on, so that the press waits for it where the screen showed the target.
        Returns the screenshot when it clicked, None when aim_at found nothing."""
        os.kill(process.pid, signal.SIGSTOP)
        try:
            time.sleep(0.2)  # the X server draws what the program sent before it stopped
            screen = self.screenshot()
            spot = aim_at(screen)
            if spot is None:
                return None
            self.xdotool("mousemove", *map(str, spot), "click", "1")
            return screen
        finally:
            os.kill(process.pid, signal.SIGCONT)

    def close(self, window):
        x11.close(self.display, window)

    def drop_focus(self):
        x11.drop_focus(self.display)

    def hold_keyboard(self):
        return x11.hold_keyboard(self.display)
