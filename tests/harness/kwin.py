"""A private headless KWin: kwin_wayland --virtual with one virtual output, drawing in memory, with
XWayland, in a runtime folder and on a session bus of its own, so no other run's clients, sockets
or services meet it. KWin runs as whoever starts it. Debian's kwin_wayland carries a file
capability (cap_sys_resource) that a container may not grant, so a copy of it runs, which has
none. It checks no client's permission (the harness's own compositor): the harness's keys come
through its fake input, its screenshots through its ScreenShot2 interface, without the desktop
files a session would need for them. Its screen locker never starts."""

import os
import shutil
import subprocess

from harness.fake_input import FakeInput
from harness.portal import SYSTEM_PYTHON, SessionBus
from harness.screen import Screen
from harness.session import wait_for

SOCKET = "wayland-kwin"
NO_LOCK = "[Daemon]\nAutolock=false\nLockOnResume=false\n"


def available():
    """Why the machine cannot run KWin headless, or None."""
    for program in ("kwin_wayland", "dbus-daemon", "Xwayland"):
        if shutil.which(program) is None:
            return f"{program} is not installed"
    return None


class KWin:
    def __init__(self, root, width, height, outputs=1):
        """outputs: how many, each of the size, side by side from the left."""
        self.root, self.width, self.height, self.outputs = root, width, height, outputs
        self.runtime = os.path.join(root, "kwin-runtime")
        os.mkdir(self.runtime, 0o700)
        self.home = os.path.join(root, "kwin-home")
        os.makedirs(os.path.join(self.home, ".config"))
        with open(os.path.join(self.home, ".config", "kscreenlockerrc"), "w") as file:
            file.write(NO_LOCK)
        self.session_bus = SessionBus(root)
        self.process = None
        self.env = None
        self.keys = None

    def start(self, seconds=60):
        program = os.path.join(self.root, "kwin_wayland")
        shutil.copy(shutil.which("kwin_wayland"), program)  # without its file capability
        self.env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": self.home,
                    "XDG_RUNTIME_DIR": self.runtime, "XDG_CURRENT_DESKTOP": "KDE",
                    "XDG_SESSION_TYPE": "wayland", "QT_QPA_PLATFORM": "offscreen",
                    "KWIN_WAYLAND_NO_PERMISSION_CHECKS": "1",
                    "KWIN_SCREENSHOT_NO_PERMISSION_CHECKS": "1",
                    "DBUS_SESSION_BUS_ADDRESS": self.session_bus.start()}
        with open(os.path.join(self.root, "kwin.txt"), "w") as log:
            self.process = subprocess.Popen(
                [program, "--virtual", "--width", str(self.width), "--height", str(self.height),
                 "--output-count", str(self.outputs), "--xwayland", "--socket", SOCKET], env=self.env, stdout=log, stderr=log)
        try:
            wait_for(self._up, seconds, "kwin_wayland did not start")
            self.keys = FakeInput(os.path.join(self.runtime, SOCKET))
        except BaseException:
            self.stop()
            raise

    def _up(self):
        if self.process.poll() is not None:
            with open(os.path.join(self.root, "kwin.txt")) as log:
                raise RuntimeError(f"kwin_wayland ended at its start: {log.read()[-2000:]}")
        return (os.path.exists(os.path.join(self.runtime, SOCKET)) and
                self._owned("org.kde.KWin") and self._xwayland() is not None)

    def _owned(self, bus_name):
        return self.session_bus._call("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                      "org.freedesktop.DBus.NameHasOwner", bus_name,
                                      quiet=True) == (True,)

    def _xwayland(self):
        """The display of KWin's XWayland, from its command line, once it runs."""
        for pid in filter(str.isdigit, os.listdir("/proc")):
            try:
                with open(f"/proc/{pid}/stat") as file:
                    parent = int(file.read().rsplit(")", 1)[1].split()[1])
                with open(f"/proc/{pid}/cmdline") as file:
                    command = file.read().split("\0")
            except OSError:
                continue
            if parent == self.process.pid and os.path.basename(command[0]) == "Xwayland":
                return next((word for word in command if word.startswith(":")), None)
        return None

    def client_env(self):
        """What a Plasma session gives its programs: the display, the bus, the desktop's name."""
        return {"WAYLAND_DISPLAY": os.path.join(self.runtime, SOCKET),
                "XDG_CURRENT_DESKTOP": "KDE", "XDG_SESSION_TYPE": "wayland",
                "DBUS_SESSION_BUS_ADDRESS": self.env["DBUS_SESSION_BUS_ADDRESS"]}

    def x_client_env(self):
        return {"DISPLAY": self._xwayland()}

    def screenshot(self, workspace=False):
        """The active output as KWin shows it, pixel for pixel, or with workspace all of them."""
        shot = subprocess.run([SYSTEM_PYTHON, os.path.join(os.path.dirname(__file__),
                                                           "kwin_shot.py"),
                               *(["workspace"] if workspace else [])],
                              env={**self.env, "PATH": self.env["PATH"]}, capture_output=True,
                              check=True).stdout
        size, rgb = shot.split(b"\n", 1)
        width, height = (int(word) for word in size.split())
        return Screen(width, height, rgb)

    def key(self, name):
        self.keys.key(name)

    def click(self, x, y):
        self.keys.click(x, y)

    def park_pointer(self):
        """At the bottom-right corner, where no window of the tests lies."""
        self.keys.move_pointer(self.width * self.outputs - 1, self.height - 1)

    def stop(self):
        if self.keys is not None:
            self.keys.close()
        if self.process is not None and self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.session_bus.stop()
