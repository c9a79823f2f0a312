"""A D-Bus session bus of the test's own, empty, with the desktop portal on it, or with the
harness's stand-in for the portal's Screenshot (stand_in_portal.py), under the harness's headless
compositor.

The bus has no service folder but one of its own, so nothing a machine installs is activated on
it, and no bus of the machine's leaks into the test. With the portal, the harness starts, in this
order, each process itself and in the compositor's runtime folder:
- PipeWire, without which xdg-desktop-portal-wlr ends at once;
- the permission store, which the front end asks about each screenshot;
- a stand-in for the Access dialogs (portal_access.py), without which the front end offers no
  Screenshot portal;
- xdg-desktop-portal-wlr, the back end, which knows the compositor by WAYLAND_DISPLAY;
- xdg-desktop-portal, the front end, last, reading its back ends' descriptions from a folder of
  the session's own (XDG_DESKTOP_PORTAL_DIR) and choosing them by XDG_CURRENT_DESKTOP=sway.
xdg-desktop-portal-wlr's screenshot is grim writing the fixed file /tmp/out.png, so a session with
the portal holds a lock of the whole machine's (PortalLock) for its whole life. The stand-in writes
only where its plan says, so it needs no such lock."""

import ast
import fcntl
import os
import signal
import subprocess
import time

from harness.session import wait_for

LOCK_FILE = "/tmp/zunk-e2e-desktop-portal.lock"
SHOT_FILE = "/tmp/out.png"  # where xdg-desktop-portal-wlr has grim write
PORTALS = "/usr/share/xdg-desktop-portal/portals"
LIBEXEC = "/usr/libexec"
ACCESS_NAME = "org.freedesktop.impl.portal.desktop.zunktest"
PORTAL_NAME = "org.freedesktop.portal.Desktop"
# Debian's own interpreter, which has python3-dbus and python3-gi whatever runs the tests.
SYSTEM_PYTHON = "/usr/bin/python3"

BUS_CONFIG = """<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path={socket}</listen>
  <auth>EXTERNAL</auth>
  <servicedir>{services}</servicedir>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
"""


def open_lock():
    """The lock file, which every user of the machine can lock: a lock needs no leave to write,
    so another user's file is opened for reading."""
    try:
        fd = os.open(LOCK_FILE, os.O_RDWR | os.O_CREAT, 0o666)
        if os.fstat(fd).st_uid == os.geteuid():
            os.fchmod(fd, 0o666)
    except PermissionError:
        fd = os.open(LOCK_FILE, os.O_RDONLY)
    return os.fdopen(fd)


class PortalLock:
    """The machine's one desktop portal session at a time, and /tmp/out.png as it was found: a
    file this session made goes, one that was there before comes back as it was."""

    def __init__(self, seconds=280):
        self.seconds = seconds
        self.file = None
        self.found = None

    def __enter__(self):
        self.file = open_lock()
        deadline = time.monotonic() + self.seconds
        while True:
            try:
                fcntl.flock(self.file, fcntl.LOCK_EX | fcntl.LOCK_NB)
                break
            except BlockingIOError:
                if time.monotonic() > deadline:
                    self.file.close()
                    raise RuntimeError(f"another test run holds {LOCK_FILE}")
                time.sleep(0.2)
        try:
            with open(SHOT_FILE, "rb") as shot:
                self.found = shot.read()
        except FileNotFoundError:
            self.found = None
        return self

    def __exit__(self, *exc):
        try:
            if self.found is None:
                if os.path.exists(SHOT_FILE):
                    os.remove(SHOT_FILE)
            else:
                with open(SHOT_FILE, "wb") as shot:
                    shot.write(self.found)
        finally:
            self.file.close()  # and with it the lock


class SessionBus:
    """dbus-daemon at a socket in root; with portal, the desktop portal for the compositor (a
    started harness.compositor.Sway) on it; with stand_in, the stand-in portal, which reads its
    plan from plan_file and logs to log_file, both in root. Logs land in root as bus-*.txt."""

    def __init__(self, root, compositor=None, portal=False, stand_in=False):
        self.root, self.compositor, self.portal = root, compositor, portal
        self.stand_in = None  # its process
        self.plan_file = os.path.join(root, "stand-in-plan.json") if stand_in else None
        self.log_file = os.path.join(root, "stand-in-log.jsonl") if stand_in else None
        self.address = None
        self.processes = []
        self.env = None
        self.daemon_stopped = False

    def start(self):
        """The bus's address, for DBUS_SESSION_BUS_ADDRESS."""
        services = os.path.join(self.root, "bus-services")
        os.mkdir(services)
        config = os.path.join(self.root, "bus.conf")
        with open(config, "w") as file:
            file.write(BUS_CONFIG.format(socket=os.path.join(self.root, "bus"),
                                         services=services))
        home = os.path.join(self.root, "bus-home")
        os.mkdir(home)
        self.env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": home}
        bus = self._start("daemon", ["dbus-daemon", "--config-file", config, "--nofork",
                                     "--nopidfile", "--print-address=1"], stdout=subprocess.PIPE)
        self.address = bus.stdout.readline().decode().strip()
        bus.stdout.close()
        if not self.address:
            self.stop()
            raise RuntimeError(f"dbus-daemon gave no address: {self._log('daemon')}")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = self.address
        try:
            if self.portal:
                self._start_portal()
            elif self.plan_file:
                self.start_stand_in()
        except BaseException:
            self.stop()
            raise
        return self.address

    def start_stand_in(self):
        """The stand-in portal, once more where it left the bus; its objects answer before it
        owns the portal's name, so a client that sees the name can call it."""
        if self.stand_in is not None and self.stand_in.poll() is None:
            return
        if not os.path.exists(self.plan_file):
            with open(self.plan_file, "w") as file:
                file.write("{}")
        name = f"stand-in-{sum(process.name.startswith('stand-in') for process in self.processes)}"
        self.stand_in = self._start(name, [
            SYSTEM_PYTHON, os.path.join(os.path.dirname(__file__), "stand_in_portal.py"),
            self.plan_file, self.log_file])
        self._wait_name(PORTAL_NAME, name)

    def stop_daemon(self):
        """The bus silent: dbus-daemon stopped, its socket still there, so a client connects but
        never hears back."""
        os.kill(self.processes[0].pid, signal.SIGSTOP)
        self.daemon_stopped = True

    def continue_daemon(self):
        if self.daemon_stopped:
            os.kill(self.processes[0].pid, signal.SIGCONT)
            self.daemon_stopped = False

    def _start_portal(self):
        runtime = self.compositor.runtime
        portals = os.path.join(self.root, "bus-portals")
        os.mkdir(portals)
        with open(os.path.join(PORTALS, "wlr.portal")) as source, \
                open(os.path.join(portals, "wlr.portal"), "w") as copy:
            copy.write(source.read())
        with open(os.path.join(portals, "zunktest.portal"), "w") as file:
            file.write(f"[portal]\nDBusName={ACCESS_NAME}\n"
                       "Interfaces=org.freedesktop.impl.portal.Access;\nUseIn=sway;\n")
        self.env.update(XDG_RUNTIME_DIR=runtime, WAYLAND_DISPLAY=self.compositor.socket,
                        XDG_CURRENT_DESKTOP="sway", XDG_DESKTOP_PORTAL_DIR=portals)
        self._start("pipewire", ["pipewire"])
        self._wait(lambda: os.path.exists(os.path.join(runtime, "pipewire-0")), "pipewire")
        self._start("permission-store", [f"{LIBEXEC}/xdg-permission-store", "--replace"])
        self._wait_name("org.freedesktop.impl.portal.PermissionStore", "permission-store")
        self._start("access", [SYSTEM_PYTHON, os.path.join(os.path.dirname(__file__),
                                                           "portal_access.py"), ACCESS_NAME])
        self._wait_name(ACCESS_NAME, "access")
        self._start("wlr", [f"{LIBEXEC}/xdg-desktop-portal-wlr"])
        self._wait_name("org.freedesktop.impl.portal.desktop.wlr", "wlr")
        self._start("front", [f"{LIBEXEC}/xdg-desktop-portal"])
        self._wait(lambda: "org.freedesktop.portal.Screenshot" in self._introspect(), "front")

    def stop(self):
        """Ends every process on the bus by its id (also any the bus's clients started), then
        the bus."""
        daemon = self.processes[0] if self.processes else None
        if daemon is not None and daemon.poll() is None:
            self.continue_daemon()  # a stopped one would not answer who is on it
        connected = set()
        if daemon is not None and daemon.poll() is None and self.address:
            connected = self._client_pids() - {os.getpid()}
        ours = {process.pid for process in self.processes}
        for process in reversed(self.processes[1:]):
            if process.poll() is None:
                process.terminate()
        for pid in connected - ours:
            _signal(pid, signal.SIGTERM)
        for process in self.processes[1:]:
            _wait_end(process)
        for pid in connected - ours:
            deadline = time.monotonic() + 5
            while os.path.exists(f"/proc/{pid}") and time.monotonic() < deadline:
                time.sleep(0.05)
            _signal(pid, signal.SIGKILL)
        if daemon is not None:
            if daemon.poll() is None:
                daemon.terminate()
            _wait_end(daemon)
        self.processes = []

    def _start(self, name, command, stdout=subprocess.DEVNULL):
        with open(os.path.join(self.root, f"bus-{name}.txt"), "w") as log:
            process = subprocess.Popen(command, env=self.env, stdout=stdout, stderr=log)
        process.name = name
        self.processes.append(process)
        return process

    def _log(self, name):
        with open(os.path.join(self.root, f"bus-{name}.txt")) as log:
            return log.read()[-2000:]

    def _wait(self, condition, name, seconds=20):
        process = self.processes[-1]

        def ready():
            if process.poll() is not None:
                raise RuntimeError(f"{name} ended at its start: {self._log(name)}")
            return condition()
        try:
            wait_for(ready, seconds, f"{name} did not come up")
        except AssertionError:
            raise RuntimeError(f"{name} did not come up: {self._log(name)}") from None

    def _wait_name(self, bus_name, name):
        self._wait(lambda: self._call("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                      "org.freedesktop.DBus.NameHasOwner", bus_name) == (True,),
                   name)

    def _introspect(self):
        return self._call("org.freedesktop.portal.Desktop", "/org/freedesktop/portal/desktop",
                          "org.freedesktop.DBus.Introspectable.Introspect", quiet=True,
                          raw=True) or ""

    def _client_pids(self):
        names = self._call("org.freedesktop.DBus", "/org/freedesktop/DBus",
                           "org.freedesktop.DBus.ListNames", quiet=True)
        pids = set()
        for name in (names[0] if names else []):
            if name.startswith(":"):
                reply = self._call("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                   "org.freedesktop.DBus.GetConnectionUnixProcessID", name,
                                   quiet=True)
                if reply:
                    pids.add(reply[0])
        return pids

    def _call(self, destination, path, method, *arguments, quiet=False, raw=False):
        """The reply as a Python tuple (as gdbus writes it with raw), or None when the call
        failed and quiet says so."""
        done = subprocess.run(["gdbus", "call", "--session", "--dest", destination,
                               "--object-path", path, "--method", method, *arguments],
                              env={"PATH": self.env["PATH"],
                                   "DBUS_SESSION_BUS_ADDRESS": self.address},
                              capture_output=True, text=True)
        if done.returncode != 0:
            if quiet:
                return None
            raise RuntimeError(f"{method} failed: {done.stderr.strip()}")
        if raw:
            return done.stdout
        # GVariant's text: "(true,)", "(uint32 42,)", "(['a', 'b'],)"; strings of Python's form
        text = done.stdout.strip().replace("uint32 ", "")
        text = text.replace("(true,)", "(True,)").replace("(false,)", "(False,)")
        return ast.literal_eval(text)


def _signal(pid, number):
    try:
        os.kill(pid, number)
    except ProcessLookupError:
        pass


def _wait_end(process):
    try:
        process.wait(timeout=10)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()
