"""The native zunk /s against the harness's stand-in portal, which answers the screenshot request
in every way a portal might, and some no portal should: the play window shows the copy where the
answer is a picture made for the request, and removes the picture's file; for anything else it
shows the blank pink surface, says why in one line and leaves what the answer names as it was (a
file of the user's, a link, a pipe, a folder, a device). It never waits without end, whether the
portal answers late, never or leaves the bus, or the bus itself is silent; a key ends it each
time and frees its single-copy lock. With "xwayland" zunk is an X client of the compositor's
XWayland, and a few of the answers are asked.

The compositor shows its own solid background, not the test desktop, so only zunk's copy of the
desktop shows the desktop's pattern.

usage: portal_answers_test.py ZUNK SCREENSHOT_FOLDER [xwayland]
"""

import collections
import hashlib
import os
import pathlib
import re
import stat
import sys
import time
import unittest

from harness.desktop import pattern_rows
from harness.session import need, wait_for
from harness.stand_in_portal import desktop_png
from scenarios.saver import DESKTOP_SHOWN, desktop_share
from wayland_session import PINK, WaylandSession

WIDTH, HEIGHT = 1024, 768
GREEN = (40, 150, 90)  # neither the pink, black, the compositor's background nor a critter's
RED = (200, 30, 30)
TOLD = re.compile(r"zunk: the screen cannot be copied \((.*)\); the play starts on a blank "
                  r"surface")
ONE_CRITTER = b" 20 \r\n 20 \r\n 0 \r\n 2147483647 \r\n"  # one critter that never breeds
LOOK = 10  # seconds for the window's first picture to show once the window is there


def uri(path):
    return pathlib.Path(path).as_uri()


def written(path, kind, **more):
    """A plan whose answer is a file the stand-in writes at path just before it answers."""
    return {"write": {"path": str(path), "kind": kind, **more}, "uri": uri(path)}


def old_desktop(path):
    """A picture of the desktop the user had before any request: a day old, and older than the
    request by its change time too."""
    path.write_bytes(desktop_png(WIDTH, HEIGHT))
    day_ago = time.time() - 86400
    os.utime(path, (day_ago, day_ago))
    time.sleep(1.1)


def folder_with_a_file(path):
    path.mkdir()
    (path / "inside.txt").write_text("kept\n")


def null_device(path):
    if os.geteuid() != 0:
        raise unittest.SkipTest("only root makes a device node")
    os.mknod(path, stat.S_IFCHR | 0o600, os.makedev(1, 3))  # /dev/null's numbers


Case = collections.namedtuple(
    "Case", "name plan thing make shows tolerance why within after settings silent second",
    defaults=(None, None, "desktop", 0, None, 10, 0, None, False, False))
Case.__doc__ = """plan(folder): the stand-in's plan; thing: what the answer names, by its name in
the case's folder, which make(path) makes before zunk starts; shows: "desktop" or the colour most
of the screen shows (within tolerance a channel); why: what zunk's one line says, or None when it
says nothing and removes the thing; within, after: the window shows within that many seconds of
zunk's start, and not before after; settings: ZUNK.ini's bytes; silent: the bus stopped; second:
a second start while the first waits ends at once."""


def refused(name, plan, why, **more):
    return Case(name, plan, shows=PINK, why=why, **more)


ANSWERS = [
    Case("desktop", lambda f: written(f / "shot.png", "desktop", width=WIDTH, height=HEIGHT),
         "shot.png"),
    Case("another-shape", lambda f: written(f / "shot.png", "colour", rgb=GREEN, width=4000,
                                            height=10), "shot.png", shows=GREEN),
    # Twice the screen's size each way, so it is scaled; half transparent, which the copy drops.
    Case("rgba-16-bits", lambda f: written(f / "shot.png", "rgba16", rgba=[*RED, 128],
                                           width=2 * WIDTH, height=2 * HEIGHT),
         "shot.png", shows=RED, tolerance=1),
    refused("text-file", lambda f: written(f / "thesis.odt", "text"), "is not a picture",
            thing="thesis.odt"),
    refused("old-picture", lambda f: {"uri": uri(f / "important.png")},
            "was not made for this request", thing="important.png", make=old_desktop),
    refused("link", lambda f: {**written(f / "fresh.png", "desktop"), "uri": uri(f / "link.png")},
            "is a link", thing="link.png",
            make=lambda path: os.symlink(path.parent / "fresh.png", path)),
    refused("fifo", lambda f: {"uri": uri(f / "pipe.png")}, "is not a plain file",
            thing="pipe.png", make=os.mkfifo),
    refused("folder", lambda f: {"uri": uri(f / "folder.png")}, "is not a plain file",
            thing="folder.png", make=folder_with_a_file),
    refused("device", lambda f: {"uri": uri(f / "null.png")}, "is not a plain file",
            thing="null.png", make=null_device),
    refused("another-scheme", lambda f: {"uri": "https://zunk.example.org/out.png"}, "is no file"),
    refused("empty-uri", lambda f: {"uri": ""}, "is no file"),
    refused("empty-file", lambda f: written(f / "shot.png", "empty"), "is not a picture",
            thing="shot.png"),
    refused("truncated", lambda f: written(f / "shot.png", "truncated"), "is not a picture",
            thing="shot.png"),
    refused("huge", lambda f: written(f / "shot.png", "huge"), "is too large", thing="shot.png"),
]
ON_XWAYLAND = ("link", "fifo", "desktop")

TIMING = [
    refused("leaves-the-bus", lambda f: {"leave": "after_reply"}, "left the session bus"),
    Case("late-answer", lambda f: {**written(f / "shot.png", "desktop"), "delay": 3}, "shot.png",
         within=3 + LOOK, after=3, settings=ONE_CRITTER),
    refused("never-answers", lambda f: {"answer": False}, "gave no screenshot within 30 s",
            within=30 + LOOK, second=True),
]
SILENT_BUS = refused("silent-bus", lambda f: {}, "session bus", within=15, silent=True)


def describe(path):
    """What is at path, without following a link or opening anything but a plain file."""
    try:
        found = os.lstat(path)
    except FileNotFoundError:
        return ("missing", str(path))
    if stat.S_ISLNK(found.st_mode):
        target = os.readlink(path)
        return ("link", target, describe(os.path.join(os.path.dirname(path), target)))
    if stat.S_ISREG(found.st_mode):
        with open(path, "rb") as file:
            return ("file", hashlib.sha256(file.read()).hexdigest())
    if stat.S_ISDIR(found.st_mode):
        return ("folder", tuple(sorted(os.listdir(path))))
    if stat.S_ISFIFO(found.st_mode):
        return ("fifo",)
    if stat.S_ISCHR(found.st_mode):
        return ("device", found.st_rdev)
    return ("other", stat.S_IFMT(found.st_mode))


def with_writes(description, writes):
    """The description once the stand-in wrote its files ({path: SHA-256})."""
    if description[0] == "missing" and description[1] in writes:
        return ("file", writes[description[1]])
    if description[0] == "link":
        return (*description[:2], with_writes(description[2], writes))
    return description


def sampled(screen):
    """How often each colour shows on every fourth pixel each way."""
    return collections.Counter(screen.pixel(x, y) for y in range(0, HEIGHT, 4)
                               for x in range(0, WIDTH, 4))


def share_near(screen, colour, tolerance):
    """The share of the sampled pixels within tolerance of the colour in each channel."""
    counts = sampled(screen)
    near = sum(n for shown, n in counts.items()
               if all(abs(a - b) <= tolerance for a, b in zip(shown, colour)))
    return near / sum(counts.values())


def end(process):
    if process.poll() is None:
        process.kill()
        process.wait()


class Answers(unittest.TestCase):
    """Runs cases on the class's session, each aspect a subtest of its own, so that every fault
    of one answer shows."""

    zunk = shots = None
    xwayland = False
    session = None

    @classmethod
    def open_session(cls):
        cls.session = WaylandSession(cls.zunk, WIDTH, HEIGHT, bus="stand-in",
                                     xwayland=cls.xwayland).__enter__()
        cls.folder = pathlib.Path(cls.session.root, "answers")
        cls.folder.mkdir()
        cls.desktop = pattern_rows(WIDTH, HEIGHT)

    @classmethod
    def tearDownClass(cls):
        if cls.session:
            cls.session.__exit__(None, None, None)

    def check(self, case):
        session, folder = self.session, self.folder / case.name
        folder.mkdir()
        thing = folder / case.thing if case.thing else None
        if case.make:
            try:
                case.make(thing)
            except unittest.SkipTest as skip:
                with self.subTest(case.name):
                    self.skipTest(str(skip))
                return
        before = describe(thing) if thing else None
        settings = session.settings_path()
        if case.settings:
            os.makedirs(os.path.dirname(settings), exist_ok=True)
            pathlib.Path(settings).write_bytes(case.settings)
        plan = case.plan(folder)
        session.plan(**plan)
        logged = len(session.portal_log())
        if case.silent:
            session.stop_bus()
        started = time.monotonic()
        zunk = session.zunk("/s")
        try:
            if case.second:
                self.check_second_start(case, zunk)
            shown = self.check_window(case, zunk, started)
            if shown:
                with self.subTest(case.name, check="picture"):
                    self.check_picture(case)
                with self.subTest(case.name, check="a key ends it"):
                    session.keys("Escape")
                    wait_for(lambda: zunk.poll() is not None, 10, "zunk did not end at a key")
                    self.assertEqual(zunk.returncode, 0)
        finally:
            end(zunk)
            session.continue_bus()
            if case.settings:
                os.remove(settings)
        with self.subTest(case.name, check="standard error"):
            told = WaylandSession.log(zunk)
            if case.why is None:
                self.assertEqual(told, "")
            else:
                lines = told.splitlines()
                self.assertEqual(len(lines), 1, f"not one line: {told!r}")
                line = TOLD.fullmatch(lines[0])
                self.assertIsNotNone(line, f"not zunk's line: {lines[0]!r}")
                self.assertIn(case.why, line.group(1))
        events = session.portal_log()[logged:]
        if thing:
            with self.subTest(case.name, check="what the answer named"):
                writes = {event["path"]: event["sha256"] for event in events
                          if event["event"] == "write"}
                if case.why is None:
                    self.assertEqual(describe(thing), ("missing", str(thing)),
                                     "the picture's file is left behind")
                else:
                    self.assertEqual(describe(thing), with_writes(before, writes),
                                     "it was changed or removed")
        if not case.silent:
            with self.subTest(case.name, check="the request"):
                calls = [event for event in events if event["event"] == "call"]
                self.assertTrue(calls, "no screenshot was asked for")
                for call in calls:
                    self.assertIs(call["options"].get("interactive"), False)
                    self.assertIn("handle_token", call["options"])
                if plan.get("answer") is False:
                    self.assertIn(calls[-1]["path"], [event["path"] for event in events
                                                      if event["event"] == "close"],
                                  "the request it gave up on is left open")
        with self.subTest(case.name, check="the lock is free"):
            wait_for(session.lock_free, 2, "the single-copy lock is still held")

    def check_second_start(self, case, first):
        with self.subTest(case.name, check="a second start ends at once"):
            wait_for(lambda: not self.session.lock_free(), 5, "the first start took no lock")
            second = self.session.zunk("/s")
            try:
                wait_for(lambda: second.poll() is not None, self.session.at_once,
                         "a second start did not end at once")
                self.assertEqual(second.returncode, 0)
                self.assertIsNone(first.poll(), "the first start ended")
            finally:
                end(second)

    def check_window(self, case, zunk, started):
        """Whether zunk's window showed within the case's time, and not before it."""
        with self.subTest(case.name, check="the window shows"):
            def shown():
                if zunk.poll() is not None:
                    raise AssertionError(f"zunk ended with {zunk.returncode} before its window: "
                                         f"{WaylandSession.log(zunk)!r}")
                return bool(self.session.shown_windows(zunk))
            wait_for(shown, case.within, f"no window within {case.within} s")
            seconds = time.monotonic() - started
            self.assertGreaterEqual(seconds, case.after - 0.5, "the window came before the answer")
            return True
        return False  # the subtest failed

    def check_picture(self, case):
        """Most of the screen shows the desktop or the case's colour, once the compositor shows
        the window's first picture: a look a moment after the window may still show less. The
        last look is saved."""
        def share(screen):
            if case.shows == "desktop":
                return desktop_share(screen, self.desktop)
            return share_near(screen, case.shows, case.tolerance)

        deadline = time.monotonic() + LOOK
        while True:
            screen = self.session.screenshot()
            found = share(screen)
            if found > DESKTOP_SHOWN or time.monotonic() > deadline:
                break
        suffix = "-xwayland" if self.xwayland else "-wayland"
        screen.save(os.path.join(self.shots, f"portal-answer-{case.name}{suffix}.png"))
        self.assertGreater(found, DESKTOP_SHOWN, f"{found:.0%} of the screen shows {case.shows}; "
                                                 f"most: {sampled(screen).most_common(3)}")


class PortalAnswers(Answers):
    cases = ANSWERS

    @classmethod
    def setUpClass(cls):
        cls.open_session()

    def test_answers(self):
        for case in self.cases:
            self.check(case)

    def test_timing(self):
        for case in TIMING:
            self.check(case)


class SilentBus(Answers):
    @classmethod
    def setUpClass(cls):
        cls.open_session()

    def test_a_silent_bus(self):
        self.check(SILENT_BUS)


def main():
    need("sway", "grim", "wtype", "swaymsg", "dbus-daemon", "gdbus", "convert")
    Answers.zunk, Answers.shots = sys.argv[1:3]
    tests = ["PortalAnswers", "SilentBus"]
    if "xwayland" in sys.argv[3:]:
        need("Xwayland", "xdotool")
        Answers.xwayland = True
        PortalAnswers.cases = [case for case in ANSWERS if case.name in ON_XWAYLAND]
        tests = ["PortalAnswers.test_answers"]
    unittest.main(argv=sys.argv[:1], defaultTest=tests, verbosity=2)


if __name__ == "__main__":
    main()
