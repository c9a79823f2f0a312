"""zunk-idle where the compositor tells the idle time: a headless sway (1.7, whose wlroots offers
org_kde_kwin_idle alone) or a headless KWin (which offers ext-idle-notify-v1 too, and zunk-idle
takes that), the user's input through the compositor's own seat (sway's virtual keyboard, KWin's
fake input). On each, a window that inhibits the idle (idle_inhibitor.cpp) keeps the compositor
from telling the idle at all, so no saver starts, and none is refused; once the window ends, the
saver starts a delay later. A compositor that goes ends zunk-idle with one line.

Skipped, with one line, where the compositor or its tools are not installed.

usage: wayland_idle_test.py ZUNK IDLE_INHIBITOR sway|kwin
"""

import os
import select
import shutil
import subprocess
import sys
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "e2e-wayland"))
sys.path.insert(0, os.path.join(HERE, "..", "e2e-kde"))
from harness import kwin  # noqa: E402
from idle_cases import DELAY, SLACK, IdleCases, running, zunk_idle_beside  # noqa: E402
from kwin_session import KWinSession  # noqa: E402
from wayland_session import WaylandSession  # noqa: E402

WIDTH, HEIGHT = 640, 480
SWAY_TOOLS = ("sway", "swaymsg", "wtype", "dbus-daemon")
SHOWN = 30  # seconds for the inhibiting window to show, on a loaded machine
GONE = "zunk-idle: the Wayland compositor is gone; it ends"


class WaylandIdleCases(IdleCases):
    """The shared cases, and the compositor's own inhibitors, on the session new_session()
    makes; end_compositor(session) ends its compositor alone."""

    zunk = inhibitor = None

    @classmethod
    def setUpClass(cls):
        cls.zunk_idle = zunk_idle_beside(cls.zunk)
        cls.session = cls.new_session().__enter__()

    @classmethod
    def tearDownClass(cls):
        cls.session.__exit__(None, None, None)

    def give_input(self):
        self.session.press_key("Shift_L")

    def inhibit(self):
        """The inhibiting window, shown, its inhibitor made; it ends when its input closes."""
        window = subprocess.Popen([self.inhibitor], env=self.session.env, text=True,
                                  stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        self.addCleanup(window.stdout.close)
        self.addCleanup(window.wait, 10)
        self.addCleanup(window.terminate)
        said, _, _ = select.select([window.stdout], [], [], SHOWN)
        self.assertTrue(said, "the inhibiting window did not show")
        self.assertEqual(window.stdout.readline().strip(), "inhibiting")
        return window

    def test_a_window_that_inhibits_the_idle_holds_the_saver_back_until_it_ends(self):
        window = self.inhibit()
        watch = self.start_watch()
        self.assert_no_saver_for(watch, DELAY + SLACK)
        self.assertIsNone(watch.poll(), self.session.log(watch))
        # The compositor tells no idle: zunk-idle has nothing to refuse.
        self.assertNotIn("no start", self.session.log(watch))
        window.stdin.close()
        self.assertEqual(window.wait(10), 0)
        self.wait_saver(watch, time.monotonic())

    def test_the_compositor_gone_ends_the_watch_and_the_saver_with_one_line(self):
        with self.new_session() as session:
            watch = session.launch([self.zunk_idle, "--after", str(DELAY)])
            saver = self.wait_saver(watch, time.monotonic())
            self.end_compositor(session)
            self.assertEqual(watch.wait(10), 1, session.log(watch))
            self.assertEqual(session.log(watch).count(GONE), 1, session.log(watch))
            session.wait_for(lambda: not running(saver), 5, "the saver outlived zunk-idle")


class IdleOnSway(WaylandIdleCases, unittest.TestCase):
    @classmethod
    def new_session(cls):
        return WaylandSession(cls.zunk, WIDTH, HEIGHT)

    @staticmethod
    def end_compositor(session):
        session.compositor.stop()


class IdleOnKWin(WaylandIdleCases, unittest.TestCase):
    @classmethod
    def new_session(cls):
        return KWinSession(cls.zunk, WIDTH, HEIGHT)

    @staticmethod
    def end_compositor(session):
        # KWin alone: the harness's stop ends whatever is on its bus too, zunk-idle with it.
        session.shell.process.terminate()
        session.shell.process.wait(10)


def main():
    zunk, inhibitor, compositor = sys.argv[1:4]
    if compositor == "sway":
        missing = [tool for tool in SWAY_TOOLS if shutil.which(tool) is None]
        missing = missing and f"{' '.join(missing)} not found"
        case = IdleOnSway
    else:
        missing = kwin.available()
        case = IdleOnKWin
    if missing:
        print(f"skipped: {missing}", file=sys.stderr)
        return 0
    case.zunk, case.inhibitor = zunk, inhibitor
    suite = unittest.defaultTestLoader.loadTestsFromTestCase(case)
    return 0 if unittest.TextTestRunner(verbosity=2).run(suite).wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
