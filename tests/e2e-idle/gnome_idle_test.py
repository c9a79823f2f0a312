"""zunk-idle under a headless GNOME Shell of its own, where GNOME's idle monitor tells the idle:
the shared cases, with the shell's remote-desktop keys for the user's input, which also reach
the saver's play window (zunk on Qt's Wayland platform) and end it; GNOME's session manager,
while it says a program inhibits the idle, holds the start back; and the shell's end ends
zunk-idle with one line.

Skipped, with one line, where GNOME Shell is not installed.

usage: gnome_idle_test.py ZUNK
"""

import os
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e-gnome"))
from gnome_session import GnomeSession  # noqa: E402
from harness.gnome import available  # noqa: E402
from harness.portal import SYSTEM_PYTHON  # noqa: E402
from idle_cases import (DELAY, EARLY, SLACK, IdleCases, children, running,  # noqa: E402
                        zunk_idle_beside)

WIDTH, HEIGHT = 640, 480
PINK = (255, 192, 192)  # the play window's blank surface, where no portal copies the desktop

# GNOME's session manager, as far as zunk-idle asks it: whether the idle (8) is inhibited is
# what the file named on the command line says; it says "ready" once it has the name.
SESSION_MANAGER = """
import sys, dbus, dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib
DBusGMainLoop(set_as_default=True)
bus = dbus.SessionBus()
name = dbus.service.BusName("org.gnome.SessionManager", bus)
class Manager(dbus.service.Object):
    @dbus.service.method("org.gnome.SessionManager", in_signature="u", out_signature="b")
    def IsInhibited(self, flags):
        return bool(flags & 8) and open(sys.argv[1]).read().strip() == "inhibited"
Manager(bus, "/org/gnome/SessionManager")
print("ready", flush=True)
GLib.MainLoop().run()
"""


def gnome_session():
    """The shell, with its own system bus for its programs too, so that no lock of the
    machine's own sessions reaches zunk-idle."""
    session = GnomeSession(IdleOnGnome.zunk, WIDTH, HEIGHT).__enter__()
    session.env["DBUS_SYSTEM_BUS_ADDRESS"] = session.shell.env["DBUS_SYSTEM_BUS_ADDRESS"]
    return session


class IdleOnGnome(IdleCases, unittest.TestCase):
    zunk = None

    @classmethod
    def setUpClass(cls):
        cls.zunk_idle = zunk_idle_beside(cls.zunk)
        cls.session = gnome_session()

    @classmethod
    def tearDownClass(cls):
        cls.session.__exit__(None, None, None)

    def end_saver_with_a_key(self, saver):
        """Once the play window covers the monitor; pressed again should the shell have lost the
        key: one sent just as the shell hands a new window the focus reaches no window."""
        self.session.wait_for(lambda: self.session.screenshot().pixel(WIDTH // 2, HEIGHT // 2) ==
                              PINK, 20, "the play window did not show")
        for _ in range(3):
            self.session.press_key("space")
            try:
                self.session.wait_for(lambda: not running(saver), 3, "")
                return
            except AssertionError:
                continue
        raise AssertionError("the saver did not end on a key")

    def test_input_after_the_saver_keeps_the_next_start_off(self):
        # Told by the watch on input alone: without it zunk-idle would take the session for idle
        # still, and start the saver a delay after the last one ended, while the user types.
        watch = self.start_watch()
        self.end_saver_with_a_key(self.wait_saver(watch, time.monotonic()))
        typing = time.monotonic() + 2 * DELAY
        while time.monotonic() < typing:
            self.assertIsNone(self.saver_of(watch), "a saver started while the user typed")
            self.give_input()
            time.sleep(0.3)
        typed = time.monotonic()
        self.assert_no_saver_for(watch, DELAY - EARLY)
        self.wait_saver(watch, typed)

    def test_gnome_inhibited_holds_the_saver_back_until_it_is_not(self):
        state = os.path.join(self.session.root, "session-manager-state")
        with open(state, "w") as file:
            file.write("inhibited")
        manager = subprocess.Popen([SYSTEM_PYTHON, "-c", SESSION_MANAGER, state],
                                   env=self.session.env, text=True, stdout=subprocess.PIPE)
        self.addCleanup(manager.stdout.close)
        self.addCleanup(manager.wait)
        self.addCleanup(manager.kill)
        self.assertEqual(manager.stdout.readline().strip(), "ready")
        watch = self.start_watch()
        self.assert_no_saver_for(watch, DELAY + SLACK)
        self.assertIn("zunk-idle: no start: a program inhibits the idle (GNOME)\n",
                      self.session.log(watch))
        with open(state, "w") as file:
            file.write("free")
        # Held back, the start is tried again a whole delay later.
        self.wait_saver(watch, time.monotonic() - DELAY, DELAY * 2 + SLACK)


class ShellGone(unittest.TestCase):
    def test_the_shell_gone_ends_the_watch_with_one_line_and_status_1(self):
        session = gnome_session()
        self.addCleanup(session.__exit__, None, None, None)
        watch = session.launch([zunk_idle_beside(IdleOnGnome.zunk), "--after", str(DELAY)])
        session.wait_for(lambda: children(watch) or watch.poll() is not None, DELAY + SLACK,
                         "zunk-idle started no saver:\n" + session.log(watch))
        session.shell.process.terminate()
        self.assertEqual(watch.wait(20), 1, session.log(watch))
        self.assertEqual(session.log(watch).splitlines().count(
            "zunk-idle: GNOME Shell is gone; it ends"), 1, session.log(watch))


def main():
    missing = available()
    if missing:
        print(f"skipped: {missing}", file=sys.stderr)
        return 0
    IdleOnGnome.zunk = sys.argv[1]
    unittest.main(argv=sys.argv[:1], verbosity=2)


if __name__ == "__main__":
    sys.exit(main())
