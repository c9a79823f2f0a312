"""The native zunk /c on Xvfb with no window manager, at the given dots per inch: the settings
dialog at its place in pixels with its Japanese captions legible, Enter on the focused OK button
writing the bars' values in the file's own bytes, the keyboard's and the mouse's moves of the focus
and the bars, Cancel and the close box leaving the settings file alone, a write that fails
reported in a message box, the old file kept, the file in the user's configuration folder whatever
its name holds, and, without such a folder, the write reported and nothing written anywhere.

usage: linux_settings_dialog_test.py ZUNK DPI SCREENSHOT_FOLDER
"""

import os
import pwd
import shutil
import stat
import sys
import tempfile
import time
import unittest

from harness.dialog_layout import SINGLE_LABELS, SPEED_ENDS, DialogLayout, ink
from harness.session import need
from x_session import XSession

DESIGN_FILE = b" 10 \r\n 10 \r\n 100 \r\n 2000 \r\n"
MOVED_FILE = b" 12 \r\n 12 \r\n 90 \r\n 2000 \r\n"  # speed two lines right, count a page left
UNKNOWN_USER = 54321  # a user id without an entry in the user database, when run as root


def looks(screen, area):
    left, top, width, height = area
    return [screen.pixel(x, y) for y in range(top, top + height) for x in range(left, left + width)]


class SettingsDialogOnX(unittest.TestCase):
    zunk = shots = None
    dpi = 96

    @classmethod
    def setUpClass(cls):
        cls.layout = DialogLayout(cls.dpi)
        cls.session = XSession(cls.zunk, 1024, 768, cls.dpi).__enter__()
        cls.settings = cls.session.settings_path()
        cls.folder = os.path.dirname(cls.settings)

    @classmethod
    def tearDownClass(cls):
        cls.session.__exit__(None, None, None)

    def tearDown(self):
        self.session.end_programs()

    def box(self, name):
        """A control's place on the screen, in pixels."""
        return self.layout.box(name)

    def open_dialog(self, settings=None):
        if os.path.exists(self.settings):
            os.remove(self.settings)
        if settings is not None:
            os.makedirs(self.folder, exist_ok=True)
            with open(self.settings, "wb") as file:
                file.write(settings)
        self.dialog = self.session.start("/c")
        self.window = self.session.wait_window(self.dialog)
        time.sleep(0.5)
        self.assertEqual(self.session.windows(self.dialog), [self.window],
                         "one window, the dialog, and no play window")

    def click(self, x, y):
        self.session.xdotool("mousemove", str(x), str(y), "click", "1")
        time.sleep(0.1)

    def click_middle(self, name):
        x, y, width, height = self.box(name)
        self.click(x + width // 2, y + height // 2)

    def assert_ends(self, status=0):
        """Ends with the status: 0 for an end the program chose, 1 after an error's report."""
        self.dialog.wait(timeout=5)
        self.assertEqual(self.dialog.returncode, status)

    def assert_runs(self):
        time.sleep(0.5)
        self.assertIsNone(self.dialog.poll(), "the dialog ended")

    def settings_file(self):
        if not os.path.exists(self.settings):
            return None
        with open(self.settings, "rb") as file:
            return file.read()

    def test_opens_at_its_place_with_legible_japanese_captions(self):
        self.open_dialog()
        self.assertEqual(self.session.geometry(self.window), self.layout.inner())
        screen = self.session.screenshot(
            os.path.join(self.shots, f"settings-dialog-{self.dpi}dpi.png"))
        # A font without the glyphs draws every character as the same empty box, so different
        # characters must leave different ink.
        labels = [ink(screen, self.box(name)) for name in SINGLE_LABELS + SPEED_ENDS]
        self.assertTrue(all(labels), "a label shows no text")
        self.assertEqual(len(set(labels)), len(labels), "two labels look alike")
        ok_left, ok_top, ok_width, ok_height = self.box("OKButton")
        text = ink(screen, (ok_left + 10, ok_top + 4, ok_width - 20, ok_height - 8))
        self.assertTrue(text, "the OK button shows no text")
        split = (max(x for x, _ in text) + 1) // 2
        first = frozenset(p for p in text if p[0] < split)
        second = frozenset((x - split, y) for x, y in text if x >= split)
        self.assertNotEqual(first, second, "the OK button's two letters look alike")
        self.session.close(self.window)
        self.assert_ends()

    def test_enter_right_after_opening_writes_the_bars_values(self):
        cases = [(None, DESIGN_FILE), (b" 5 \r\n 9 \r\n 50 \r\n 3000 \r\n",
                                       b" 5 \r\n 5 \r\n 50 \r\n 3000 \r\n")]
        for settings, written in cases:
            with self.subTest(settings=settings):
                if settings is None:
                    shutil.rmtree(self.folder, ignore_errors=True)
                self.open_dialog(settings)
                self.session.keys("Return")
                self.assert_ends()
                self.assertEqual(self.settings_file(), written)
                # The first write makes the configuration folder, for the user alone.
                self.assertEqual(stat.S_IMODE(os.stat(self.folder).st_mode), 0o700)

    def test_the_settings_live_in_the_users_configuration_folder(self):
        home = self.session.env["HOME"]
        elsewhere = os.path.join(home, "elsewhere")
        backslashed = os.path.join(home, "my\\cfg")  # one folder, not my/cfg
        cases = {  # $XDG_CONFIG_HOME: where the file goes; a relative one does not count
            elsewhere: os.path.join(elsewhere, "zunk", "ZUNK.ini"),
            backslashed: os.path.join(backslashed, "zunk", "ZUNK.ini"),
            "relative/config": os.path.join(home, ".config", "zunk", "ZUNK.ini"),
            None: os.path.join(home, ".config", "zunk", "ZUNK.ini"),
        }
        configured = self.session.env.pop("XDG_CONFIG_HOME")
        try:
            for variable, expected in cases.items():
                with self.subTest(XDG_CONFIG_HOME=variable):
                    shutil.rmtree(home, ignore_errors=True)
                    if variable is not None:
                        self.session.env["XDG_CONFIG_HOME"] = variable
                    self.dialog = self.session.start("/c")
                    self.session.wait_window(self.dialog)
                    self.session.keys("Return")
                    self.assert_ends()
                    with open(expected, "rb") as file:
                        self.assertEqual(file.read(), DESIGN_FILE)
                    self.assertFalse(os.path.exists(os.path.join(home, "my")))
                    self.session.env.pop("XDG_CONFIG_HOME", None)
        finally:
            self.session.env["XDG_CONFIG_HOME"] = configured

    # No absolute $XDG_CONFIG_HOME and no home to put .config in: the settings have no folder,
    # and the current one, where the dialog was started, gets nothing.
    def test_without_a_configuration_folder_the_write_is_reported_and_nothing_written(self):
        work = os.path.join(self.session.root, "work")
        cases = {"a relative HOME": ({"HOME": "relhome"}, None)}
        if os.geteuid() == 0 and UNKNOWN_USER not in (entry.pw_uid for entry in pwd.getpwall()):
            runtime = self.own_folder(UNKNOWN_USER)  # the lock's, as the system would make it
            cases["no HOME and no user entry"] = ({"XDG_RUNTIME_DIR": runtime}, UNKNOWN_USER)
        saved = dict(self.session.env)
        try:
            for case, (variables, user) in cases.items():
                with self.subTest(case):
                    for name in ("HOME", "XDG_CONFIG_HOME"):
                        self.session.env.pop(name, None)
                    self.session.env.update(variables)
                    shutil.rmtree(work, ignore_errors=True)
                    self.own_folder(user, work)
                    self.dialog = self.session.start("/c", cwd=work, user=user)
                    self.window = self.session.wait_window(self.dialog)
                    self.session.keys("Return")
                    self.session.wait_for(
                        lambda: self.session.windows(self.dialog) not in ([], [self.window]), 10,
                        "no report appeared")
                    self.assertEqual([self.session.name(w) for w in self.session.windows(
                        self.dialog)], ["zunk"])
                    self.session.keys("Return")
                    # Its status is the error report's, whichever that is.
                    self.dialog.wait(timeout=5)
                    self.assertEqual(os.listdir(work), [], "written in the current folder")
        finally:
            self.session.env.clear()
            self.session.env.update(saved)

    def own_folder(self, user, path=None):
        """A new folder for the user alone (None: this test's own), which it can reach."""
        path = path or tempfile.mkdtemp(dir=self.session.root)
        os.makedirs(path, 0o700, exist_ok=True)
        if user is not None:
            os.chown(path, user, user)
            os.chmod(self.session.root, 0o711)
        return path

    def test_the_keyboard_moves_the_focus_and_the_bars_and_enter_acts_on_buttons_only(self):
        self.open_dialog()
        before = self.session.screenshot()
        # Escape is nobody's; the focus shows where it went; Enter on the speed bar does nothing.
        self.session.keys("Escape", "Tab", "Tab")
        time.sleep(0.2)
        after = self.session.screenshot()
        for name in ("OKButton", "HScroll1"):
            self.assertTrue(looks(before, self.box(name)) != looks(after, self.box(name)),
                            f"the focus does not show at {name}")
        self.session.keys("Return")
        self.assert_runs()
        self.assertIsNone(self.settings_file())
        # Two steps right on the speed bar, one large step left on the count bar, then back to
        # OK by way of Cancel.
        self.session.keys("Right", "Right", "Tab", "Prior", "shift+Tab", "shift+Tab", "shift+Tab",
                          "Return")
        self.assert_ends()
        self.assertEqual(self.settings_file(), MOVED_FILE)

    def test_the_mouse_moves_the_bars_and_clicks_ok(self):
        self.open_dialog()
        # The speed bar's right arrow twice, then the count bar's trough left of its thumb.
        left, top, width, height = self.box("HScroll1")
        for _ in range(2):
            self.click(left + width - height // 2, top + height // 2)
        left, top, width, height = self.box("HScroll2")
        self.click(left + width // 3, top + height // 2)
        self.assert_runs()
        self.click_middle("OKButton")
        self.assert_ends()
        self.assertEqual(self.settings_file(), MOVED_FILE)

    def test_cancel_and_the_close_box_leave_the_file_as_it_was(self):
        kept = b"7,8 , 30\r\n 1500"  # a hand-made file, read as 7, 8, 30 and 1500
        ways = {
            "click on Cancel": lambda: self.click_middle("CancelButton"),
            "Enter on Cancel": lambda: self.session.keys("Tab", "Return"),
            "space on Cancel": lambda: self.session.keys("Tab", "space"),
            "close box": lambda: self.session.close(self.window),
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
        # Every name the new file could be staged under is taken, so the write cannot happen.
        staging = [self.settings + ".new"] + [f"{self.settings}.new{n}" for n in range(1, 100)]
        for name in staging:
            os.mkdir(name)
        try:
            before = sorted(os.listdir(self.folder))
            self.session.keys("Return")
            # The dialog goes before the report comes: between the two the program shows none.
            self.session.wait_for(
                lambda: self.session.windows(self.dialog) not in ([], [self.window]), 10,
                "no report appeared")
            report = self.session.windows(self.dialog)
            self.assertEqual([self.session.name(w) for w in report], ["zunk"],
                             "the report alone, without the dialog")
            time.sleep(0.5)
            self.session.screenshot(
                os.path.join(self.shots, f"settings-write-failed-{self.dpi}dpi.png"))
            self.assertIsNone(self.dialog.poll(), "ended before the user read the report")
            self.session.keys("Return")
            self.assert_ends(status=1)
            self.assertEqual(self.settings_file(), kept)
            self.assertEqual(sorted(os.listdir(self.folder)), before,
                             "the failed write left a file behind")
        finally:
            for name in staging:
                os.rmdir(name)


def main():
    need("Xvfb", "xdotool", "xrdb", "import", "convert")
    SettingsDialogOnX.zunk = sys.argv[1]
    SettingsDialogOnX.dpi = int(sys.argv[2])
    SettingsDialogOnX.shots = sys.argv[3]
    unittest.main(argv=sys.argv[:1], verbosity=2)


if __name__ == "__main__":
    main()
