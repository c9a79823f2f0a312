"""zunk.scr /c under Wine on Xvfb at 120 dots per inch: the settings dialog at its place with its
Japanese captions legible, Enter on the focused OK button writing the bars' values, the keyboard's
focus order, and Cancel and the close box leaving the settings file alone.

usage: settings_dialog_test.py ZUNK_SCR SCREENSHOT_FOLDER
"""

import os
import shutil
import sys
import time
import unittest

from harness.dialog_layout import SINGLE_LABELS, SPEED_ENDS, DialogLayout, ink
from harness.session import need
from wine_session import WineSession

DPI = 120
LAYOUT = DialogLayout(DPI)
DESIGN_FILE = b" 10 \r\n 10 \r\n 100 \r\n 2000 \r\n"


def read(path):
    with open(path, "rb") as file:
        return file.read()


def write(path, data):
    with open(path, "wb") as file:
        file.write(data)


class SettingsDialogOnWine(unittest.TestCase):
    scr = shots = None

    @classmethod
    def setUpClass(cls):
        cls.session = WineSession(1024, 768, DPI).__enter__()
        cls.settings = os.path.join(cls.session.windows_dir(), "ZUNK.ini")
        # What an earlier run cut short may have left in a prefix it shares with this one.
        for name in os.listdir(cls.session.windows_dir()):
            if name.startswith("ZUNK.ini.new"):
                os.remove(os.path.join(cls.session.windows_dir(), name))

    @classmethod
    def tearDownClass(cls):
        cls.session.__exit__(None, None, None)

    def setUp(self):
        self.before = [name for name in os.listdir(os.path.dirname(self.settings))
                       if name != "ZUNK.ini"] + ["ZUNK.ini"]

    def tearDown(self):
        self.session.end_programs()

    def open_dialog(self, settings=None):
        if os.path.lexists(self.settings):
            os.remove(self.settings)
        if settings is not None:
            with open(self.settings, "wb") as file:
                file.write(settings)
        self.dialog = self.session.start(self.scr, "/c")
        self.session.wait_for(lambda: self.session.program_windows(), 60, "no dialog appeared")
        # The window may be mapped before the controls are drawn.
        time.sleep(0.5)
        windows = self.session.program_windows()
        self.assertEqual(len(windows), 1, "one window, the dialog, and no play window")
        self.window = windows[0]
        self.session.xdotool("windowfocus", "--sync", self.window)
        # Wine activates the window a moment after X gives it the focus; keys before are lost.
        time.sleep(0.5)
        return self.window

    def keys(self, *keys):
        for key in keys:
            self.session.xdotool("key", key)
            time.sleep(0.1)

    def assert_ends(self, seconds=5):
        self.session.wait_for(
            lambda: self.dialog.poll() is not None and not self.session.running("zunk.scr"),
            seconds, "zunk.scr did not end")
        self.assertEqual(self.session.program_windows(), [])

    def assert_runs(self):
        time.sleep(0.5)
        self.assertIsNone(self.dialog.poll(), "the dialog ended")

    def settings_file(self):
        if not os.path.exists(self.settings):
            return None
        with open(self.settings, "rb") as file:
            return file.read()

    def test_opens_at_its_place_with_legible_japanese_captions(self):
        window = self.open_dialog()
        left, top, width, height = self.session.geometry(window)
        self.assertEqual((width, height), LAYOUT.inner()[2:])
        self.assertEqual((left, top), LAYOUT.inner()[:2])
        screen = self.session.screenshot(os.path.join(self.shots, "settings-dialog-120dpi.png"))
        # A font without the glyphs draws every character as the same empty box, so different
        # characters must leave different ink.
        labels = [ink(screen, LAYOUT.box(name, (left, top))) for name in SINGLE_LABELS + SPEED_ENDS]
        self.assertTrue(all(labels), "a label shows no text")
        self.assertEqual(len(set(labels)), len(labels), "two labels look alike")
        ok_left, ok_top, ok_width, ok_height = LAYOUT.box("OKButton", (left, top))
        middle = ok_top + ok_height // 2
        text = ink(screen, (ok_left + 10, middle - 6, ok_width - 20, 13))
        self.assertTrue(text, "the OK button shows no text")
        split = (max(x for x, _ in text) + 1) // 2
        first = frozenset(p for p in text if p[0] < split)
        second = frozenset((x - split, y) for x, y in text if x >= split)
        self.assertNotEqual(first, second, "the OK button's two letters look alike")
        self.session.xdotool("key", "alt+F4")
        self.assert_ends()

    def test_enter_right_after_opening_writes_the_bars_values(self):
        cases = [(None, DESIGN_FILE), (b" 5 \r\n 9 \r\n 50 \r\n 3000 \r\n",
                                       b" 5 \r\n 5 \r\n 50 \r\n 3000 \r\n")]
        for settings, written in cases:
            with self.subTest(settings=settings):
                self.open_dialog(settings)
                self.keys("Return")
                self.assert_ends()
                self.assertEqual(self.settings_file(), written)

    def test_the_keyboard_moves_the_focus_and_the_bars_and_enter_acts_on_buttons_only(self):
        self.open_dialog()
        # Escape is nobody's; Enter on the speed bar does nothing.
        self.keys("Escape", "Tab", "Tab", "Return")
        self.assert_runs()
        self.assertIsNone(self.settings_file())
        # Two steps right on the speed bar, one large step left on the count bar, then back to
        # OK by way of Cancel.
        self.keys("Right", "Right", "Tab", "Prior", "shift+Tab", "shift+Tab", "shift+Tab",
                  "Return")
        self.assert_ends()
        self.assertEqual(self.settings_file(), b" 12 \r\n 12 \r\n 90 \r\n 2000 \r\n")

    def test_cancel_and_the_close_box_leave_the_file_as_it_was(self):
        kept = b"7,8 , 30\r\n 1500"  # a hand-made file, read as 7, 8, 30 and 1500
        ways = {
            "click on Cancel": lambda: self.click("CancelButton"),
            "Enter on Cancel": lambda: self.keys("Tab", "Return"),
            "close box (Alt+F4)": lambda: self.keys("alt+F4"),
        }
        for way, act in ways.items():
            with self.subTest(way):
                self.open_dialog(kept)
                act()
                self.assert_ends()
                self.assertEqual(self.settings_file(), kept)

    def test_a_failed_write_keeps_the_old_file_and_tells_the_user_before_the_end(self):
        kept = b" 5 \r\n 9 \r\n 50 \r\n 3000 \r\n"
        self.open_dialog(kept)
        # Read-only by its mode, which Wine shows as the read-only attribute, even to root.
        os.chmod(self.settings, 0o444)
        try:
            self.keys("Return")
            report = self.session.wait_window("zunk", 10)
            time.sleep(0.5)
            self.session.screenshot(os.path.join(self.shots, "settings-write-failed.png"))
            self.assertIsNone(self.dialog.poll(), "ended before the user read the report")
            self.session.key(report, "Return")
            self.assert_ends()
            self.assertEqual(self.settings_file(), kept)
            self.assertEqual(sorted(os.listdir(os.path.dirname(self.settings))),
                             sorted(self.before), "the failed write left a file behind")
        finally:
            os.chmod(self.settings, 0o644)

    def test_the_write_keeps_links_and_opens_nothing_in_its_way(self):
        """A link where the new file is staged is not followed, a leftover of a killed write is
        cleared, and the settings' own links are kept."""
        elsewhere = os.path.join(self.session.prefix, "elsewhere")
        shutil.rmtree(elsewhere, ignore_errors=True)
        os.makedirs(elsewhere)
        victim, target, hard = (os.path.join(elsewhere, name) for name in ("victim", "target", "hard"))
        staging = self.settings + ".new"
        written = b" 1 \r\n 1 \r\n 100 \r\n 2000 \r\n"  # the bars as the file sets them

        def squatting_link():
            write(victim, b"keep me")
            os.symlink(victim, staging)
            yield
            self.assertEqual(read(victim), b"keep me")
            self.assertFalse(os.path.islink(self.settings))
            os.remove(staging)

        def leftover():
            write(staging, b" 3 \r\n")
            yield
            self.assertFalse(os.path.lexists(staging), "the leftover stays")

        def linked_settings():
            write(target, b"old")
            os.remove(self.settings)
            os.symlink(target, self.settings)
            yield
            self.assertTrue(os.path.islink(self.settings))
            self.assertEqual(read(target), written)

        def hard_linked_settings():
            os.link(self.settings, hard)
            yield
            self.assertEqual(read(hard), written)

        for case in (squatting_link, leftover, linked_settings, hard_linked_settings):
            with self.subTest(case.__name__):
                self.open_dialog(b" 1 \r\n")
                steps = case()
                next(steps)
                self.keys("Return")
                self.assert_ends()
                self.assertEqual(self.settings_file(), written)
                next(steps, None)
                self.assertEqual(sorted(os.listdir(os.path.dirname(self.settings))),
                                 sorted(self.before), "the write left a file behind")

    def click(self, name):
        left, top, _, _ = self.session.geometry(self.window)
        x, y, width, height = LAYOUT.box(name, (left, top))
        self.session.xdotool("mousemove", str(x + width // 2), str(y + height // 2), "click", "1")


def main():
    need("Xvfb", "wine", "xdotool", "import", "convert")
    SettingsDialogOnWine.scr, SettingsDialogOnWine.shots = sys.argv[1:3]
    unittest.main(argv=sys.argv[:1], verbosity=2)


if __name__ == "__main__":
    main()
