"""The native zunk /s on Qt's Wayland platform under a headless compositor: where no desktop
portal answers, on a session bus with none or with no session bus at all, the play window is full
screen and opaque pink, on a HiDPI output too, its critters move on it and it says why in one
line; a key ends it and frees the single-copy lock, a second copy ends at once, and a window that
takes the focus ends it, since no client can hold the keyboard there; with the focus on another
output, it covers that output alone, and a key ends it. On another Qt than the one
it was built with, whose private layout it cannot trust, it draws through Qt's painting and says
so. It maps no GL driver, which it never uses, unless the environment asks for one.

usage: wayland_saver_test.py ZUNK OTHER_WINDOW_PROGRAM SCREENSHOT_FOLDER OTHER_QT_LIBRARY
"""

import os
import sys
import unittest

from harness.critter_on_screen import CRITTER_COLOURS, dark_red
from harness.session import need, wait_for
from wayland_session import WaylandSession

WIDTH, HEIGHT = 1024, 768
PINK = (255, 192, 192)


def assert_covered_pink(test, screen):
    """Pink on most of each quarter of the output: black, the compositor's own background, is
    also a critter's outline."""
    for left, top in ((0, 0), (WIDTH // 2, 0), (0, HEIGHT // 2), (WIDTH // 2, HEIGHT // 2)):
        pink = sum(screen.pixel(x, y) == PINK for y in range(top, top + HEIGHT // 2, 4)
                   for x in range(left, left + WIDTH // 2, 4))
        test.assertGreater(pink, 0.8 * (WIDTH // 8) * (HEIGHT // 8), f"at {left},{top}")


def end(process):
    if process.poll() is None:
        process.kill()
        process.wait()


class SaverOnWayland(unittest.TestCase):
    zunk = other = shots = other_qt = None

    def setUp(self):
        self.session = WaylandSession(self.zunk, WIDTH, HEIGHT).__enter__()
        self.addCleanup(self.session.__exit__, None, None, None)

    def start_saver(self, env=None):
        saver = self.session.start("/s", env=env)
        self.session.wait_window(saver)
        wait_for(lambda: self.full_screen(saver), 10, "the play window is not full screen")
        return saver

    def full_screen(self, process):
        windows = self.session.windows(process)
        return bool(windows) and windows[0].get("fullscreen_mode") == 1

    def assert_ends(self, process, status=0):
        wait_for(lambda: process.poll() is not None, 10, "it did not end")
        self.assertEqual(process.returncode, status)

    def test_with_no_portal_the_play_window_covers_the_output_opaque_with_critters_that_move(
            self):
        # The session's bus has nothing on it; without its address, and with no bus in the
        # runtime folder, there is no bus at all.
        no_bus = {name: value for name, value in self.session.env.items()
                  if name != "DBUS_SESSION_BUS_ADDRESS"}
        self.assertFalse(os.path.exists(os.path.join(no_bus["XDG_RUNTIME_DIR"], "bus")))
        for what, env, reason in (
                ("no portal", None, "no desktop portal answers on the session bus"),
                ("no bus", no_bus, "there is no session bus to reach the desktop portal")):
            with self.subTest(what):
                saver = self.start_saver(env)
                try:
                    self.assert_pink_play(saver, what.replace(" ", "-"), reason)
                finally:
                    end(saver)  # the next case's copy would be a second

    def assert_pink_play(self, saver, shot_name, reason, said_first=()):
        shots = []
        wait_for(lambda: shots.append(self.session.screenshot()) or dark_red(shots[-1]), 10,
                 "no critter appeared")
        first = shots[-1]
        first.save(os.path.join(self.shots, f"wayland-saver-{shot_name}.png"))
        strangers = {colour for _, _, colour in first.pixels()} - {PINK} - CRITTER_COLOURS
        self.assertEqual(strangers, set(), "the compositor's background shows through")
        assert_covered_pink(self, first)
        wait_for(lambda: dark_red(self.session.screenshot()) != dark_red(first), 10,
                 "the critter did not move")
        said = WaylandSession.log(saver).splitlines()
        self.assertEqual(len(said), len(said_first) + 1, said)
        for line, pattern in zip(said, said_first):
            self.assertRegex(line, pattern)
        self.assertEqual(said[-1], f"zunk: the screen cannot be copied ({reason}); the play "
                                   "starts on a blank surface")

    def test_on_another_qt_it_draws_through_qts_painting_and_says_so(self):
        # A sanitized build's runtime must come first, unless told that another may.
        options = ":".join(filter(None, (self.session.env.get("ASAN_OPTIONS"),
                                         "verify_asan_link_order=0")))
        saver = self.start_saver({**self.session.env, "LD_PRELOAD": self.other_qt,
                                  "ASAN_OPTIONS": options})
        try:
            self.assert_pink_play(
                saver, "other-qt", "no desktop portal answers on the session bus",
                said_first=[r"^zunk: Qt 6\.99\.0 runs, not the Qt 6\.\d+\.\d+ it was built with; "
                            r"the play window is drawn through Qt's painting$"])
        finally:
            end(saver)

    def test_it_maps_no_gl_driver_unless_the_environment_asks_for_one(self):
        for integration, mapped in ((None, False), ("wayland-egl", True)):
            with self.subTest(integration=integration):
                env = dict(self.session.env)
                if integration:
                    env["QT_WAYLAND_CLIENT_BUFFER_INTEGRATION"] = integration
                saver = self.start_saver(env)
                try:
                    wait_for(lambda: dark_red(self.session.screenshot()), 10,
                             "no critter appeared")
                    with open(f"/proc/{saver.pid}/maps") as maps:
                        libraries = {line.split()[-1] for line in maps if "/" in line}
                    gl = {path for path in libraries
                          if "libEGL_mesa" in path or "libLLVM" in path or "_dri.so" in path}
                    self.assertEqual(bool(gl), mapped, gl)
                finally:
                    end(saver)
                self.assertNotIn("qt.qpa.wayland", WaylandSession.log(saver))

    def test_a_key_ends_it_and_a_second_copy_ends_at_once_while_it_runs(self):
        saver = self.start_saver()
        second = self.session.start("/s")
        wait_for(lambda: second.poll() is not None, self.session.at_once,
                 "the second copy did not end at once")
        self.assertEqual(second.returncode, 0)
        self.assertEqual(self.session.windows(second), [])
        self.assertIsNone(saver.poll(), "the first copy ended")
        self.session.keys("a")
        self.assert_ends(saver)
        self.start_saver()  # the lock went with the first copy

    def test_on_a_wayland_session_it_runs_on_wayland_unless_told_otherwise(self):
        base = {name: value for name, value in self.session.env.items()
                if name not in ("QT_QPA_PLATFORM", "XDG_SESSION_TYPE")}
        for what, extra in (("the session's type", {"XDG_SESSION_TYPE": "wayland"}),
                            ("the display alone", {})):
            with self.subTest(what):
                saver = self.session.start("/s", env={**base, **extra})
                self.session.wait_window(saver)
                self.session.keys("a")
                self.assert_ends(saver)

    def test_a_window_that_takes_the_focus_ends_it(self):
        saver = self.start_saver()
        self.session.start(program=self.other)
        self.assert_ends(saver)


class SaverBesideAnotherOutput(unittest.TestCase):
    def test_it_covers_the_output_with_the_focus_alone_and_a_key_ends_it(self):
        with WaylandSession(SaverOnWayland.zunk, WIDTH, HEIGHT) as session:
            second = session.compositor.add_output()
            saver = session.start("/s")
            window = session.wait_window(saver)
            wait_for(lambda: session.windows(saver)[0].get("fullscreen_mode") == 1, 10,
                     "the play window is not full screen")
            self.assertEqual(session.windows(saver)[0]["rect"]["x"], WIDTH, window["rect"])
            shots = []
            wait_for(lambda: shots.append(session.compositor.screenshot(second)) or
                     shots[-1].pixel(WIDTH // 2, HEIGHT // 2) == PINK, 10,
                     "the output with the focus shows no play window")
            shots[-1].save(os.path.join(SaverOnWayland.shots, "wayland-saver-second-output.png"))
            assert_covered_pink(self, shots[-1])
            first = session.compositor.screenshot()
            self.assertNotIn(PINK, {first.pixel(x, y) for y in range(0, HEIGHT, 16)
                                    for x in range(0, WIDTH, 16)}, "the first output changed")
            session.keys("a")
            wait_for(lambda: saver.poll() is not None, 10, "a key did not end it")
            self.assertEqual(saver.returncode, 0, session.log(saver))


class SaverOnHiDpiWayland(unittest.TestCase):
    def test_on_an_output_at_scale_2_the_play_window_covers_it_all_the_same(self):
        with WaylandSession(SaverOnWayland.zunk, WIDTH, HEIGHT, scale=2) as session:
            saver = session.start("/s")
            session.wait_window(saver)
            shots = []
            wait_for(lambda: shots.append(session.screenshot()) or dark_red(shots[-1]), 10,
                     "no critter appeared")
            shots[-1].save(os.path.join(SaverOnWayland.shots, "wayland-saver-scale-2.png"))
            assert_covered_pink(self, shots[-1])


def main():
    need("sway", "grim", "wtype", "swaymsg")
    (SaverOnWayland.zunk, SaverOnWayland.other, SaverOnWayland.shots,
     SaverOnWayland.other_qt) = sys.argv[1:5]
    unittest.main(argv=sys.argv[:1], verbosity=2)


if __name__ == "__main__":
    main()
