"""What zunk-idle does on every desktop, written once: a test class mixes IdleCases in with a
session (harness.session.Session, with zunk beside zunk-idle as the session's program) and says
how a user's input reaches that desktop (give_input).

DELAY is zunk-idle's --after; the waits around it leave the desktops their own slack: a start is
looked for until SLACK after the delay, and none may come before EARLY before it."""

import os
import signal
import subprocess
import time

DELAY = 2  # seconds, zunk-idle --after
EARLY = 0.6  # no start this long before the delay is up
SLACK = 4  # a start comes within this after the delay


def children(process):
    """The ids of the process's children that still run."""
    found = subprocess.run(["pgrep", "-P", str(process.pid)], capture_output=True, text=True)
    return [int(pid) for pid in found.stdout.split()]


def running(pid):
    try:
        with open(f"/proc/{pid}/stat") as stat:
            return stat.read().rsplit(")", 1)[1].split()[0] != "Z"
    except FileNotFoundError:
        return False


class IdleCases:
    """The cases; the class sets session (entered), zunk_idle (its path) and give_input()."""

    session = None
    zunk_idle = None

    def give_input(self):
        """A user's key on the session, away from any saver (which a key ends anyway)."""
        self.session.press_key("shift")

    def tearDown(self):
        self.session.end_programs()

    def start_watch(self, *arguments, env=None):
        """zunk-idle --after DELAY, with input just before it; its process."""
        self.give_input()
        watch = self.session.launch([self.zunk_idle, "--after", str(DELAY), *arguments], env=env)
        self.addCleanup(self.stop_watch, watch)
        return watch

    def stop_watch(self, watch):
        if watch.poll() is None:
            watch.send_signal(signal.SIGTERM)
            watch.wait(10)

    def saver_of(self, watch):
        """The saver zunk-idle runs, if any: its pid."""
        found = children(watch)
        return found[0] if found else None

    def wait_saver(self, watch, since, seconds=DELAY + SLACK):
        """The saver's pid, which must start within seconds of since and not before the delay."""
        self.session.wait_for(lambda: self.saver_of(watch) is not None or watch.poll() is not None,
                              since + seconds - time.monotonic(),
                              "zunk-idle started no saver:\n" + self.session.log(watch))
        self.assertIsNone(watch.poll(), self.session.log(watch))
        self.assertGreaterEqual(time.monotonic() - since, DELAY - EARLY, "the saver came early")
        return self.saver_of(watch)

    def assert_no_saver_for(self, watch, seconds):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            self.assertIsNone(self.saver_of(watch), "a saver started too early")
            time.sleep(0.05)

    def end_saver_with_a_key(self, saver):
        self.session.press_key("space")
        self.session.wait_for(lambda: not running(saver), 10, "the saver did not end on a key")

    def test_idle_starts_the_saver_a_key_ends_it_and_the_watch_goes_on(self):
        watch = self.start_watch()
        begun = time.monotonic()
        self.assert_no_saver_for(watch, DELAY - EARLY)
        saver = self.wait_saver(watch, begun)
        time.sleep(1)  # the play window up, with the keys
        self.end_saver_with_a_key(saver)
        ended = time.monotonic()
        self.assert_no_saver_for(watch, DELAY - EARLY)
        self.assertNotEqual(self.wait_saver(watch, ended), saver)

    def test_input_before_the_delay_puts_the_start_off(self):
        watch = self.start_watch()
        time.sleep(DELAY / 2)
        self.give_input()
        touched = time.monotonic()
        self.assert_no_saver_for(watch, DELAY - EARLY)
        self.wait_saver(watch, touched)

    def test_sigterm_ends_the_saver_and_the_watch(self):
        watch = self.start_watch()
        saver = self.wait_saver(watch, time.monotonic())
        watch.send_signal(signal.SIGTERM)
        self.assertEqual(watch.wait(10), 0, self.session.log(watch))
        self.session.wait_for(lambda: not running(saver), 5, "the saver outlived zunk-idle")


def zunk_idle_beside(zunk):
    return os.path.join(os.path.dirname(os.path.abspath(zunk)), "zunk-idle")
