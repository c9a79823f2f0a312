"""The native zunk on Qt's Wayland platform under the harness's private headless compositor,
with a home, configuration and runtime folder of its own and a session bus of its own, empty,
with the desktop portal on it or with the harness's stand-in for it; or the native zunk as an X
client of the compositor's XWayland.
Programs are found by the processes the session started, windows by those processes' ids in the
compositor's tree."""

import fcntl
import json
import os
import shutil
import signal
import subprocess
import tempfile
import time

from harness.compositor import Sway
from harness.critter_on_screen import CRITTER_COLOURS
from harness.desktop import pattern, pattern_rows
from harness.other_window import OtherWindow
from harness.portal import PortalLock, SessionBus
from harness.session import wait_for
from harness.virtual_pointer import VirtualPointer

PINK = (255, 192, 192)  # the play surface where it has no copy of the desktop


class WaylandSession:
    """sway of the given size; bus is "empty" (a session bus with nothing on it), "portal" (the
    desktop portal on it, one such session on the machine at a time), "stand-in" (the stand-in
    portal on it, which answers as plan() says) or None (no session bus);
    with xwayland, zunk() starts zunk as an X client of the compositor's XWayland; scale is the
    output's (see Sway). The programs
    it started, the bus's and the compositor stop with the session, and its folders go."""

    at_once = 5  # seconds in which a start that ends at once has ended
    wait_for = staticmethod(wait_for)

    def __init__(self, program, width, height, bus="empty", xwayland=False, scale=1):
        self.program, self.width, self.height = program, width, height
        self.xwayland = xwayland
        self.root = tempfile.mkdtemp(prefix="zunk-e2e-wayland-")
        self.compositor = Sway(self.root, width, height, xwayland=xwayland, scale=scale)
        self.bus = SessionBus(self.root, self.compositor, portal=bus == "portal",
                              stand_in=bus == "stand-in") if bus else None
        self.lock = PortalLock() if bus == "portal" else None
        runtime = os.path.join(self.root, "runtime")
        os.mkdir(runtime, 0o700)
        self.env = {name: value for name, value in os.environ.items()
                    if not name.startswith(("WAYLAND_", "QT_", "DISPLAY", "DBUS_"))}
        self.env.update(HOME=os.path.join(self.root, "home"),
                        XDG_CONFIG_HOME=os.path.join(self.root, "config"),
                        XDG_RUNTIME_DIR=runtime, QT_QPA_PLATFORM="wayland")
        self.programs = []
        self.pointer = None
        self.held = set()  # the buttons down
        self.desktop_shown = False

    def __enter__(self):
        try:
            if self.lock:
                self.lock.__enter__()
            self.compositor.start()
            self.env.update(self.compositor.client_env())
            if self.bus:
                self.env["DBUS_SESSION_BUS_ADDRESS"] = self.bus.start()
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def __exit__(self, *exc):
        self.end_programs()
        if self.pointer:
            self.pointer.connection.close()
        if self.bus:
            self.bus.stop()
        self.compositor.stop()
        if self.lock and self.lock.file:
            self.lock.__exit__(None, None, None)
        shutil.rmtree(self.root, ignore_errors=True)

    def start(self, *arguments, program=None, env=None):
        """zunk, or another program, with the arguments, in the session's environment or the
        given one; its standard error goes to a file of its own (log())."""
        log = open(os.path.join(self.root, f"stderr-{len(self.programs)}.txt"), "w")
        process = subprocess.Popen([program or self.program, *arguments], env=env or self.env,
                                   stdout=subprocess.DEVNULL, stderr=log)
        log.close()
        process.log = log.name
        self.programs.append(process)
        return process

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

    @staticmethod
    def log(process):
        with open(process.log) as file:
            return file.read()

    def end_programs(self):
        for program in self.programs:
            if program.poll() is None:
                program.kill()
                program.wait()

    def windows(self, process):
        return self.compositor.windows(process.pid)

    def wait_window(self, process, seconds=30):
        wait_for(lambda: self.windows(process), seconds, "no window appeared")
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

    def key(self, name):
        self.compositor.key(name)

    # What the shared scenarios ask of a port.

    def zunk(self, *arguments):
        return self.start(*arguments, env=self.x_client_env() if self.xwayland else None)

    def settings_path(self):
        return os.path.join(self.env["XDG_CONFIG_HOME"], "zunk", "ZUNK.ini")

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
        """(left, top, width, height) of the window with that id on the output."""
        if self.xwayland:
            shell = subprocess.run(["xdotool", "getwindowgeometry", "--shell", window],
                                   env=self.x_client_env(), capture_output=True, text=True,
                                   check=True).stdout
            values = dict(line.split("=", 1) for line in shell.split())
            return tuple(int(values[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))
        for process in self.programs:
            for node in self.windows(process):
                if node["id"] == window:
                    rect = node["rect"]
                    return rect["x"], rect["y"], rect["width"], rect["height"]
        raise LookupError(f"no window {window}")

    def _x_windows(self, process):
        """A window that vanishes while xdotool looks at it ends xdotool with an X error and no
        output, which is not "none", so it looks again."""
        deadline = time.monotonic() + 10
        while True:
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--maxdepth", "1",
                                    "--pid", str(process.pid)], env=self.x_client_env(),
                                   capture_output=True, text=True)
            if found.returncode == 0 or not found.stderr:
                return found.stdout.split()
            if time.monotonic() > deadline:
                raise RuntimeError(f"xdotool search keeps failing: {found.stderr.strip()}")
            time.sleep(0.05)

    @staticmethod
    def gone(process):
        return process.poll() is not None

    def before_a_key_to_the_play_window(self):
        """The play window has the keyboard while it plays: it ends when it loses it."""

    def press_key(self, key):
        self.key(key)

    def sounds(self, process):
        """The sound files the program asked for so far, in order, from its log; it logs them
        with QT_LOGGING_RULES=zunk.sound.debug=true."""
        prefix = "zunk.sound: "
        return [line[len(prefix):] for line in self.log(process).splitlines()
                if line.startswith(prefix)]

    def complaints(self, process):
        """What the program said on standard error besides the sounds it logged, a line each."""
        return [line for line in self.log(process).splitlines()
                if not line.startswith("zunk.sound: ")]

    def sound_file(self, name):
        """A sound's file beside the program, where the build tree puts them."""
        return os.path.join(os.path.dirname(os.path.abspath(self.program)), name)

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
        """Stops the process while it takes a screenshot and clicks where aim_at(screenshot) says,
        then lets it run on, so that the press waits for it where the screen showed the target.
        Returns the screenshot when it clicked, None when aim_at found nothing."""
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
