"""The native zunk on Qt's Wayland platform under the harness's private headless compositor,
with a home, configuration and runtime folder of its own and a session bus of its own, empty,
with the desktop portal on it or with the harness's stand-in for it; or the native zunk as an X
client of the compositor's XWayland.
Programs are found by the processes the session started, windows by those processes' ids in the
compositor's tree."""

import fcntl
import json
import os
import signal
import subprocess
import time

from harness import x11, xdotool
from harness.compositor import Sway
from harness.critter_on_screen import CRITTER_COLOURS
from harness.desktop import pattern, pattern_rows
from harness.native import NativeZunk, environment
from harness.other_window import OtherWindow
from harness.portal import PortalLock, SessionBus
from harness.session import Session
from harness.virtual_pointer import VirtualPointer

PINK = (255, 192, 192)  # the play surface where it has no copy of the desktop


class WaylandSession(NativeZunk, Session):
    """sway of the given size; bus is "empty" (a session bus with nothing on it), "portal" (the
    desktop portal on it, one such session on the machine at a time), "stand-in" (the stand-in
    portal on it, which answers as plan() says) or None (no session bus);
    with xwayland, zunk() starts zunk as an X client of the compositor's XWayland; scale is the
    output's (see Sway); dpi, if given, the dots per inch Qt takes for it. The programs
    it started, the bus's and the compositor stop with the session, and its folders go."""

    def __init__(self, program, width, height, bus="empty", xwayland=False, scale=1, dpi=None):
        super().__init__(width, height, environment("DISPLAY", "DBUS_"), "zunk-e2e-wayland-")
        self.program, self.xwayland = program, xwayland
        self.compositor = Sway(self.root, width, height, xwayland=xwayland, scale=scale)
        self.bus = SessionBus(self.root, self.compositor, portal=bus == "portal",
                              stand_in=bus == "stand-in") if bus else None
        self.lock = PortalLock() if bus == "portal" else None
        self.use_own_folders("wayland", dpi)
        self.pointer = None
        self.held = set()  # the buttons down
        self.desktop_shown = False

    def begin(self):
        if self.lock:
            self.lock.__enter__()
        self.compositor.start()
        self.env.update(self.compositor.client_env())
        if self.bus:
            self.env["DBUS_SESSION_BUS_ADDRESS"] = self.bus.start()

    def finish(self):
        if self.pointer:
            self.pointer.connection.close()
        if self.bus:
            self.bus.stop()
        self.compositor.stop()
        if self.lock and self.lock.file:
            self.lock.__exit__(None, None, None)

    def start(self, *arguments, program=None, env=None):
        """zunk, or another program, with the arguments, in the session's environment or the
        given one; its standard error goes to a file of its own (log())."""
        return self.launch([program or self.program, *arguments], env=env)

    def plan(self, **values):
        """What the stand-in portal does at the next Screenshot call (see stand_in_portal.py);
        a stand-in that left the bus comes back for it."""
        with open(self.bus.plan_file, "w") as file:
            json.dump(values, file)
        self.bus.start_stand_in()

    def portal_log(self):
        """The stand-in's events so far, oldest first."""
        try:
            with open(self.bus.log_file) as file:
                return [json.loads(line) for line in file]
        except FileNotFoundError:
            return []

    def stop_bus(self):
        """A silent session bus: its dbus-daemon stopped until continue_bus() or the end."""
        self.bus.stop_daemon()

    def continue_bus(self):
        self.bus.continue_daemon()

    def lock_free(self):
        """Whether zunk's single-copy lock is free: each of its files there is, in the runtime
        folder and in the cache folder, can be taken."""
        for folder in (self.env["XDG_RUNTIME_DIR"], os.path.join(self.env["HOME"], ".cache")):
            try:
                fd = os.open(os.path.join(folder, "zunk-instance.lock"),
                             os.O_RDONLY | os.O_NOFOLLOW | os.O_NONBLOCK)
            except FileNotFoundError:
                continue
            try:
                fcntl.flock(fd, fcntl.LOCK_EX | fcntl.LOCK_NB)
            except BlockingIOError:
                return False
            finally:
                os.close(fd)
        return True

    def x_client_env(self):
        """zunk's environment as an X client of XWayland, the session bus as it was."""
        env = {name: value for name, value in self.env.items() if name != "WAYLAND_DISPLAY"}
        env.update(QT_QPA_PLATFORM="xcb", DISPLAY=self.compositor.display)
        return env

    def windows(self, process):
        return self.compositor.windows(process.pid)

    def wait_window(self, process, seconds=30):
        self.wait_for(lambda: self.windows(process), seconds, "no window appeared")
        return self.windows(process)[0]

    def screenshot(self, png=None):
        """The output as the compositor shows it, but for the pointer, which a headless output
        draws into its picture: it waits at the bottom-right corner, where its pictures show
        nothing, unless a button is down."""
        if self.pointer and not self.held:
            self.pointer.move(self.width - 1, self.height - 1)
        screen = self.compositor.screenshot()
        if png:
            screen.save(png)
        return screen

    # What the shared scenarios ask of a port.

    def press_key(self, name):
        self.compositor.key(name)

    def zunk(self, *arguments):
        return self.start(*arguments, env=self.x_client_env() if self.xwayland else None)

    def other_window(self):
        """Another program's window, on the compositor's Wayland (see harness/other_window.py)."""
        return OtherWindow(dict(self.env, GDK_BACKEND="wayland"))

    def show_desktop(self):
        """The test desktop as the compositor's background."""
        png = os.path.join(self.root, "desktop.png")
        raw = b"".join(pattern_rows(self.width, self.height))
        subprocess.run(["convert", "-size", f"{self.width}x{self.height}", "-depth", "8", "rgb:-",
                        png], input=raw, check=True)
        self.compositor.show_picture(png)
        self.wait_for(lambda: self.screenshot().pixel(300, 300) == pattern(300, 300), 10,
                      "the desktop pattern was not shown")
        self.desktop_shown = True

    def shown_windows(self, process):
        """The ids of the process's windows in the compositor's tree; of an X client, its shown
        top-level X windows, which the compositor's tree lacks where the window manager may not
        place them (a screen saver's)."""
        if self.xwayland:
            return self._x_windows(process)
        return [node["id"] for node in self.windows(process)]

    def geometry(self, window):
        """Of a Wayland window, its surface within the frame sway draws around a floating one;
        sway, not the program, chooses the place."""
        if self.xwayland:
            return xdotool.geometry(self.x_client_env(), window)
        node = self._node(window)
        rect, inner = node["rect"], node["window_rect"]
        return rect["x"] + inner["x"], rect["y"] + inner["y"], inner["width"], inner["height"]

    def _node(self, window):
        for process in self.programs:
            for node in self.windows(process):
                if node["id"] == window:
                    return node
        raise LookupError(f"no window {window}")

    def _x_windows(self, process):
        return xdotool.top_level(self.x_client_env(), process.pid)

    def take_keyboard(self, window):
        """sway gives a new window the focus; its tree tells when. An X client's window is not
        in it where the window manager may not place it, and takes the keyboard itself."""
        if not self.xwayland:
            self.wait_for(lambda: self._node(window).get("focused"), 10,
                          "the window has no focus")

    def use_close_box(self, window):
        """The compositor asks the window to close, as on a user's close; under XWayland its
        window manager does, with WM_DELETE_WINDOW."""
        if self.xwayland:
            x11.close(self.compositor.display, window)
        else:
            self.compositor.close_window(window)

    def before_a_key_to_the_play_window(self):
        """The play window has the keyboard while it plays: it ends when it loses it."""

    def click(self, spot):
        if self.pointer is None:
            # The seat gets its pointer only now: a client binds it only after sway says so, and
            # a press before that reaches no client.
            self._pointer().move(*spot)
            time.sleep(0.5)
        self.pointer.click(*spot)

    def move_pointer(self, spot):
        self._pointer().move(*spot)

    def press(self, button):
        self._pointer().press(button)
        self.held.add(button)

    def release(self, button):
        self._pointer().release(button)
        self.held.discard(button)

    def pointer_shows(self, picture, spot):
        """The pointer at spot shows picture ({(x, y): colour} of its opaque pixels) with its hot
        spot at the picture's top-left corner: the output shows the picture's pixels there, and
        the play surface around them, or a critter that walks by under the pointer. The output
        draws the pointer, so this is the one way to see it."""
        screen = self.compositor.screenshot()
        left, top = spot
        for y in range(top, min(top + 32, self.height)):
            for x in range(left, min(left + 32, self.width)):
                shown, want = screen.pixel(x, y), picture.get((x - left, y - top))
                if want is not None and shown != want:
                    return False
                if want is None and shown != self.surface(x, y) and shown not in CRITTER_COLOURS:
                    return False
        return True

    def surface(self, x, y):
        """The play surface's pixel where no critter is: the desktop copy or the pink."""
        portal = self.bus is not None and self.bus.portal
        return pattern(x, y) if portal and self.desktop_shown else PINK

    def click_held_still(self, process, aim_at):
        self._pointer()
        os.kill(process.pid, signal.SIGSTOP)
        try:
            time.sleep(0.2)  # the compositor shows what the program committed before it stopped
            screen = self.screenshot()
            spot = aim_at(screen)
            if spot is None:
                return None
            self.pointer.click(*spot)
            return screen
        finally:
            os.kill(process.pid, signal.SIGCONT)

    def _pointer(self):
        if self.pointer is None:
            self.pointer = VirtualPointer(self.compositor.socket, self.width, self.height)
        return self.pointer
