"""zunk-idle on a private Xvfb with no window manager: the X server's idle time starts the saver;
and what holds on any desktop: one zunk-idle a session, one line and status 1 where nothing tells
the idle time, a bad delay refused; the desktop holding the saver back while it says so (stand-ins
of logind's lock, GNOME Shell's shield and KDE's power management); and on a session bus where no desktop
offers org.freedesktop.ScreenSaver, zunk-idle's own, whose inhibitions hold the saver back for as
long as the program that asked stays on the bus.

usage: x11_idle_test.py ZUNK
"""

import os
import subprocess
import tempfile
import sys
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e-linux"))
from harness.portal import SYSTEM_PYTHON, SessionBus  # noqa: E402
from harness.session import need  # noqa: E402
from idle_cases import DELAY, SLACK, IdleCases, zunk_idle_beside  # noqa: E402
from x_session import XSession  # noqa: E402

# Holds an inhibition of org.freedesktop.ScreenSaver until its standard input closes, as a video
# player holds one while it plays; says its cookie once it has it.
INHIBITOR = """
import sys, dbus
bus = dbus.SessionBus()
saver = dbus.Interface(bus.get_object("org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver"),
                       "org.freedesktop.ScreenSaver")
print(saver.Inhibit("a video player", "playing"), flush=True)
sys.stdin.read()
"""

# logind's manager and one session, locked while the file named on the command line says "held";
# it says "ready" once it has the name.
LOGIND = """
import sys, dbus, dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib
DBusGMainLoop(set_as_default=True)
bus = dbus.SessionBus()
name = dbus.service.BusName("org.freedesktop.login1", bus)
SESSION = "/org/freedesktop/login1/session/c1"
class Manager(dbus.service.Object):
    @dbus.service.method("org.freedesktop.login1.Manager", in_signature="s", out_signature="o")
    def GetSession(self, which):
        return dbus.ObjectPath(SESSION)
class Session(dbus.service.Object):
    @dbus.service.method("org.freedesktop.DBus.Properties", in_signature="ss", out_signature="v")
    def Get(self, interface, prop):
        return dbus.Boolean(open(sys.argv[1]).read().strip() == "held")
Manager(bus, "/org/freedesktop/login1")
Session(bus, SESSION)
print("ready", flush=True)
GLib.MainLoop().run()
"""

# A desktop's service of one method that answers whether it holds the saver back: true while the
# file named on the command line says "held". Its name, object, interface, method and the
# method's input signature come on the command line too.
STAND_IN = """
import sys, dbus, dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib
DBusGMainLoop(set_as_default=True)
state, name, path, interface, method, signature = sys.argv[1:]
bus = dbus.SessionBus()
owned = dbus.service.BusName(name, bus)
def held():
    return open(state).read().strip() == "held"
answer = (lambda self: held()) if not signature else (lambda self, flags: held())
answer.__name__ = method
Service = type("Service", (dbus.service.Object,), {method: dbus.service.method(
    interface, in_signature=signature, out_signature="b")(answer)})
Service(bus, path)
print("ready", flush=True)
GLib.MainLoop().run()
"""

# Each desktop's way to hold the saver back: its stand-in and arguments, the bus it is on, and
# the reason zunk-idle gives.
HOLDERS = [
    ((LOGIND,), "DBUS_SYSTEM_BUS_ADDRESS", "the session is locked"),
    ((STAND_IN, "org.gnome.Shell.ScreenShield", "/org/gnome/ScreenSaver", "org.gnome.ScreenSaver",
      "GetActive", ""), "DBUS_SESSION_BUS_ADDRESS", "GNOME's screen shield is up"),
    ((STAND_IN, "org.kde.Solid.PowerManagement.PolicyAgent",
      "/org/kde/Solid/PowerManagement/PolicyAgent", "org.kde.Solid.PowerManagement.PolicyAgent",
      "HasInhibition", "u"), "DBUS_SESSION_BUS_ADDRESS", "a program inhibits the idle (KDE)"),
]


class IdleOnX(IdleCases, unittest.TestCase):
    zunk = None

    @classmethod
    def setUpClass(cls):
        cls.zunk_idle = zunk_idle_beside(cls.zunk)
        cls.session = XSession(cls.zunk, 640, 480).__enter__()

    @classmethod
    def tearDownClass(cls):
        cls.session.__exit__(None, None, None)

    def test_a_second_watch_ends_at_once_with_one_line(self):
        first = self.start_watch()
        time.sleep(1)  # its lock taken
        second = self.session.launch([self.zunk_idle, "--after", str(DELAY)])
        self.assertEqual(second.wait(self.session.at_once), 1)
        self.assertEqual(self.session.log(second).strip(),
                         "zunk-idle: another zunk-idle already watches this session")
        self.assertIsNone(first.poll())

    def test_without_an_idle_source_one_line_and_status_1(self):
        env = {k: v for k, v in self.session.env.items()
               if k not in ("DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS")}
        env["DBUS_SESSION_BUS_ADDRESS"] = "disabled:"
        watch = self.session.launch([self.zunk_idle, "--after", str(DELAY)], env=env)
        self.assertEqual(watch.wait(self.session.at_once), 1)
        lines = self.session.log(watch).splitlines()
        self.assertEqual(len(lines), 1, lines)
        self.assertTrue(lines[0].startswith("zunk-idle: this session tells no idle time"), lines)

    def test_a_bad_delay_is_refused_with_the_usage(self):
        for arguments in (["--after", "0"], ["--after", "ten"], ["--after"], ["-s"],
                          ["--after", "86401"], ["--after", "99999999999999999999"]):
            with self.subTest(arguments=arguments):
                watch = self.session.launch([self.zunk_idle, *arguments])
                self.assertEqual(watch.wait(self.session.at_once), 2)
                self.assertIn("usage: zunk-idle [--after SECONDS]", self.session.log(watch))

    def private_bus(self):
        """A bus of the test's own, empty; its address."""
        need("dbus-daemon")
        bus = SessionBus(tempfile.mkdtemp(dir=self.session.root))
        address = bus.start()
        self.addCleanup(bus.stop)
        return address

    def helper(self, script, *arguments, env):
        """The script on the system's Python, with the D-Bus bindings; its first line read."""
        process = subprocess.Popen([SYSTEM_PYTHON, "-c", script, *arguments], env=env, text=True,
                                   stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        self.addCleanup(process.wait)
        self.addCleanup(process.kill)
        return process, process.stdout.readline().strip()

    def test_the_desktop_holds_the_saver_back_while_locked_or_inhibited(self):
        for (script, *arguments), bus, reason in HOLDERS:
            with self.subTest(reason=reason):
                state = os.path.join(tempfile.mkdtemp(dir=self.session.root), "state")
                with open(state, "w") as file:
                    file.write("held")
                env = dict(self.session.env, **{bus: self.private_bus()})
                env.pop("XDG_SESSION_ID", None)
                _, said = self.helper(script, state, *arguments,
                                      env=dict(env, DBUS_SESSION_BUS_ADDRESS=env[bus]))
                self.assertEqual(said, "ready")
                watch = self.start_watch(env=env)
                self.assert_no_saver_for(watch, DELAY + SLACK)
                self.assertIn(f"zunk-idle: no start: {reason}", self.session.log(watch))
                with open(state, "w") as file:
                    file.write("let go")
                self.wait_saver(watch, time.monotonic() - DELAY, DELAY * 2 + SLACK)
                self.stop_watch(watch)

    def test_an_inhibition_holds_the_saver_back_while_its_program_runs(self):
        env = dict(self.session.env, DBUS_SESSION_BUS_ADDRESS=self.private_bus())
        watch = self.start_watch(env=env)
        time.sleep(0.5)  # the name taken
        player, cookie = self.helper(INHIBITOR, env=env)
        self.assertTrue(cookie.isdigit(), cookie)
        self.assert_no_saver_for(watch, DELAY + SLACK)
        self.assertIn("zunk-idle: no start: a program inhibits the idle", self.session.log(watch))
        player.stdin.close()
        player.wait(5)
        # Held back, the start is tried again a whole delay later.
        self.wait_saver(watch, time.monotonic() - DELAY, DELAY * 2 + SLACK)


if __name__ == "__main__":
    IdleOnX.zunk = sys.argv.pop(1)
    unittest.main()
