"""A private headless GNOME Shell: gnome-shell --headless with one virtual monitor, drawing in
memory, in a runtime folder of its own and on a system bus and a session bus of its own, so no
other run's clients, sockets or services meet it. As root it runs as user 1000 of a user namespace
of its own, which a user database of the harness's names (GNOME warns a privileged user across
the top of the screen), with a fresh /run/systemd in its mount namespace, since a container's
stale one makes it take the session for a systemd one. Its settings are key files in its home.
Screenshots and keys go through gnome_control.py on the session bus."""

import glob
import os
import re
import shutil
import subprocess
import tempfile
import time

from harness.portal import LIBEXEC, PORTALS, SYSTEM_PYTHON, SessionBus
from harness.screen import Screen
from harness.session import wait_for

USER = "zunk-e2e"
SYSTEM_BUS = """<busconfig><type>system</type><listen>unix:path={socket}</listen>
<auth>EXTERNAL</auth><policy context="default"><allow send_destination="*" eavesdrop="true"/>
<allow eavesdrop="true"/><allow own="*"/></policy></busconfig>
"""
# No banners over the screen, which would cover a full-screen window a while; no blanking; no
# overview when the pointer passes the top-left corner.
SETTINGS = """[org/gnome/desktop/notifications]
show-banners=false

[org/gnome/desktop/session]
idle-delay=uint32 0

[org/gnome/desktop/screensaver]
lock-enabled=false

[org/gnome/desktop/interface]
enable-hot-corners=false
"""
# X keysyms of the keys the tests press, and of the modifiers before a "+"
KEYSYMS = {"Escape": 0xFF1B, "Return": 0xFF0D, "Tab": 0xFF09, "Shift_L": 0xFFE1, "space": 0x20,
           "a": 0x61, "Left": 0xFF51, "Right": 0xFF53, "Prior": 0xFF55, "F4": 0xFFC1,
           "shift": 0xFFE1, "alt": 0xFFE9}


def available():
    """Why the machine cannot run the shell headless, or None."""
    for program in ("gnome-shell", "dbus-daemon", "unshare"):
        if not any(os.access(os.path.join(folder, program), os.X_OK)
                   for folder in os.environ.get("PATH", "/usr/bin").split(os.pathsep)):
            return f"{program} is not installed"
    return None


class GnomeShell:
    """gnome-shell with one virtual monitor of width x height pixels; with portal, the desktop
    portal on its session bus with GNOME's back ends, as a GNOME session has it, and the answer
    to GNOME's question whether programs may take screenshots stored as screenshots says ("yes",
    "no", or None: not asked yet)."""

    def __init__(self, root, width, height, portal=False, screenshots="yes", monitors=1):
        self.root, self.width, self.height, self.portal = root, width, height, portal
        self.screenshots, self.monitors = screenshots, monitors
        self.portal_processes = []
        self.runtime = os.path.join(root, "gnome-runtime")
        os.mkdir(self.runtime, 0o700)
        self.home = os.path.join(root, "gnome-home")
        settings = os.path.join(self.home, ".config", "glib-2.0", "settings")
        os.makedirs(settings)
        with open(os.path.join(settings, "keyfile"), "w") as file:
            file.write(SETTINGS)
        self.session_bus = SessionBus(root)
        self.system_bus = None
        self.process = self.control = None
        self.socket = None
        self.env = None

    def start(self, seconds=60):
        """The path of the shell's Wayland socket, for WAYLAND_DISPLAY."""
        self.env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": self.home,
                    "XDG_RUNTIME_DIR": self.runtime, "XDG_CURRENT_DESKTOP": "GNOME",
                    "XDG_SESSION_TYPE": "wayland", "GSETTINGS_BACKEND": "keyfile",
                    "DBUS_SYSTEM_BUS_ADDRESS": self._start_system_bus(),
                    "DBUS_SESSION_BUS_ADDRESS": self.session_bus.start()}
        log = open(os.path.join(self.root, "gnome-shell.txt"), "w")
        self.process = subprocess.Popen(
            [*self._as_a_user(), "gnome-shell", "--headless", "--wayland",
             *["--virtual-monitor", f"{self.width}x{self.height}"] * self.monitors],
            env=self.env, stdout=log, stderr=log)
        log.close()
        try:
            wait_for(self._up, seconds, "gnome-shell did not start")
            self.control = subprocess.Popen([SYSTEM_PYTHON, os.path.join(
                os.path.dirname(__file__), "gnome_control.py")], env=self.env,
                stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
            if self.control.stdout.readline().strip() != "ready":
                raise RuntimeError("the shell's screenshots and keys cannot be had")
            # The shell fades in from black into its overview, which it then leaves.
            wait_for(lambda: self._shown_at_rest(lambda screen: len(set(screen.rgb[::997])) > 1),
                     seconds, "the shell showed nothing")
            if self.portal:
                self._start_portal()
            self.key("Shift_L")  # a remote-desktop session's first key is lost
            self.move_pointer(self.width * self.monitors, self.height)  # and its first move
            self._ask("overview false")
            wait_for(lambda: self._shown_at_rest(lambda screen: True), seconds,
                     "the shell did not settle")
        except BaseException:
            self.stop()
            raise
        return self.socket

    def _up(self):
        if self.process.poll() is not None:
            with open(os.path.join(self.root, "gnome-shell.txt")) as log:
                raise RuntimeError(f"gnome-shell ended at its start: {log.read()[-2000:]}")
        sockets = [path for path in glob.glob(os.path.join(self.runtime, "wayland-*"))
                   if not path.endswith(".lock")]
        if not sockets or not self._owned("org.gnome.Mutter.RemoteDesktop"):
            return False
        self.socket = sockets[0]
        return True

    def _start_portal(self):
        """The permission store, GNOME's back end (a client of the shell's), then the front end,
        which finds the back ends' descriptions in a folder of the session's own."""
        portals = os.path.join(self.root, "gnome-portals")
        os.mkdir(portals)
        for name in ("gnome.portal", "gnome-shell.portal"):
            shutil.copy(os.path.join(PORTALS, name), portals)
        env = dict(self.env, WAYLAND_DISPLAY=self.socket, XDG_DESKTOP_PORTAL_DIR=portals,
                   GTK_A11Y="none")
        steps = (("permission-store", [f"{LIBEXEC}/xdg-permission-store", "--replace"],
                  "org.freedesktop.impl.portal.PermissionStore"),
                 ("portal-gnome", [f"{LIBEXEC}/xdg-desktop-portal-gnome"],
                  "org.freedesktop.impl.portal.desktop.gnome"),
                 ("portal", [f"{LIBEXEC}/xdg-desktop-portal"], "org.freedesktop.portal.Desktop"))
        for name, command, bus_name in steps:
            with open(os.path.join(self.root, f"gnome-{name}.txt"), "w") as log:
                self.portal_processes.append(subprocess.Popen(command, env=env, stdout=log,
                                                              stderr=log))
            wait_for(lambda: self._owned(bus_name), 20, f"{name} did not come up")
            if name == "permission-store" and self.screenshots:
                self.session_bus._call(
                    "org.freedesktop.impl.portal.PermissionStore",
                    "/org/freedesktop/impl/portal/PermissionStore",
                    "org.freedesktop.impl.portal.PermissionStore.SetPermission", "screenshot",
                    "true", "screenshot", "", f"['{self.screenshots}']")

    def portal_requests(self):
        """How many requests the desktop portal has open: each is an object under its
        request path, a node per caller and one per request."""
        base = "/org/freedesktop/portal/desktop/request"
        count = 0
        for caller in self._nodes(base):
            count += len(self._nodes(f"{base}/{caller}"))
        return count

    def _nodes(self, path):
        found = self.session_bus._call("org.freedesktop.portal.Desktop", path,
                                       "org.freedesktop.DBus.Introspectable.Introspect",
                                       quiet=True, raw=True) or ""
        return re.findall(r'<node name=\\?"([^"\\]+)\\?"', found)

    def screenshot_answer(self):
        """The answer stored for programs outside a sandbox, or None."""
        found = self.session_bus._call(
            "org.freedesktop.impl.portal.PermissionStore",
            "/org/freedesktop/impl/portal/PermissionStore",
            "org.freedesktop.impl.portal.PermissionStore.Lookup", "screenshot", "screenshot",
            quiet=True, raw=True)
        answer = re.search(r"'': \['(\w+)'", found or "")
        return answer.group(1) if answer else None

    def _owned(self, bus_name):
        return self.session_bus._call("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                      "org.freedesktop.DBus.NameHasOwner", bus_name,
                                      quiet=True) == (True,)

    def _shown_at_rest(self, condition):
        """Whether two screenshots a moment apart are the same and meet the condition."""
        first = self.screenshot()
        time.sleep(0.3)
        return first.rgb == self.screenshot().rgb and condition(first)

    def _start_system_bus(self):
        socket = os.path.join(self.root, "system-bus")
        config = os.path.join(self.root, "system-bus.conf")
        with open(config, "w") as file:
            file.write(SYSTEM_BUS.format(socket=socket))
        self.system_bus = subprocess.Popen(["dbus-daemon", "--config-file", config, "--nofork",
                                            "--nopidfile"], stdout=subprocess.DEVNULL,
                                           stderr=subprocess.DEVNULL)
        wait_for(lambda: os.path.exists(socket), 10, "the system bus did not start")
        return f"unix:path={socket}"

    def _as_a_user(self):
        """As root: a namespace mapped to root, in which the harness's user database and a fresh
        /run/systemd are mounted, then one within it that maps root to 1000."""
        if os.geteuid() != 0:
            return []
        passwd = os.path.join(self.root, "gnome-passwd")
        with open(passwd, "w") as file:
            file.write("root:x:0:0:root:/root:/bin/sh\n"
                       f"{USER}:x:1000:1000:{USER}:{self.home}:/bin/sh\n")
        fresh = "[ -d /run/systemd ] && mount -t tmpfs tmpfs /run/systemd; "
        return ["unshare", "--user", "--map-root-user", "--mount", "sh", "-c",
                fresh + 'mount --bind "$0" /etc/passwd && exec "$@"', passwd,
                "unshare", "--user", "--map-user=1000", "--map-group=1000"]

    def _ask(self, line):
        self.control.stdin.write(line + "\n")
        self.control.stdin.flush()
        answer = self.control.stdout.readline().strip()
        if answer != "ok":
            raise RuntimeError(f"{line}: {answer or 'no answer'}")

    def client_env(self):
        """What a GNOME session gives its programs: the display, the bus, the desktop's name."""
        return {"WAYLAND_DISPLAY": self.socket, "XDG_CURRENT_DESKTOP": "GNOME",
                "XDG_SESSION_TYPE": "wayland",
                "DBUS_SESSION_BUS_ADDRESS": self.env["DBUS_SESSION_BUS_ADDRESS"]}

    def x_client_env(self):
        """What an X client of the shell's XWayland needs: its display, which the shell chose,
        and the cookie it lets in."""
        for pid in filter(str.isdigit, os.listdir("/proc")):
            try:
                with open(f"/proc/{pid}/stat") as file:
                    stat = file.read()
                with open(f"/proc/{pid}/cmdline") as file:
                    command = file.read().split("\0")
            except OSError:
                continue
            parent = int(stat.rsplit(")", 1)[1].split()[1])
            if parent == self.process.pid and os.path.basename(command[0]) == "Xwayland":
                cookie = glob.glob(os.path.join(self.runtime, ".mutter-Xwaylandauth.*"))
                return {"DISPLAY": command[1], "XAUTHORITY": cookie[0]}
        raise RuntimeError("the shell runs no XWayland")

    def screenshot(self):
        """The monitor as the shell shows it, pixel for pixel."""
        with tempfile.TemporaryDirectory(dir=self.root) as folder:
            png = os.path.join(folder, "shot.png")
            os.chmod(folder, 0o777)  # the shell writes it as its own user
            self._ask(f"shot {png}")
            rgb = subprocess.run(["convert", png, "-depth", "8", "rgb:-"], capture_output=True,
                                 check=True).stdout
        return Screen(self.width * self.monitors, self.height, rgb)

    def key(self, name):
        """A key, with the modifiers it names first ("shift+Tab"), to the window with the
        focus."""
        self._ask("key " + "+".join(str(KEYSYMS[word]) for word in name.split("+")))

    def click(self, x, y):
        """A left click at the spot. The shell takes only moves of a remote pointer, so the
        pointer goes to the bottom-right corner first, where a move beyond the screen leaves it,
        then so far back."""
        right, bottom = self.width * self.monitors - 1, self.height - 1
        self.move_pointer(2 * right, 2 * bottom)
        self.move_pointer(x - right, y - bottom)
        self._ask("click")

    def park_pointer(self):
        """At the bottom-right corner, where no window of the tests lies: a move beyond the
        screen leaves it there."""
        self.move_pointer(2 * self.width * self.monitors, 2 * self.height)

    def move_pointer(self, dx, dy):
        """By so many pixels, right and down."""
        self._ask(f"move {dx} {dy}")

    def stop(self):
        for process in (*reversed(self.portal_processes), self.control, self.process):
            if process is not None and process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        if self.control is not None:
            self.control.stdin.close()
            self.control.stdout.close()
        self.session_bus.stop()
        if self.system_bus is not None and self.system_bus.poll() is None:
            self.system_bus.terminate()
            self.system_bus.wait()
