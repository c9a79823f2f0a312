"""The settings dialog scenario (tests/scenarios/settings_dialog.py) for the native zunk on Xvfb
with no window manager, at the given dots per inch, and the native dialog's own: the mouse's moves
of the bars, the file in the user's configuration folder whatever its name holds, that folder made
for the user alone, a write that fails reported in a message box with the old file kept, and,
without a configuration folder, the write reported and nothing written anywhere.

usage: linux_settings_dialog_test.py ZUNK DPI SCREENSHOT_FOLDER
"""

import os
import pwd
import shutil
import stat
import sys
import tempfile

from harness.session import need
from scenarios import settings_dialog
from x_session import XSession

UNKNOWN_USER = 54321  # a user id without an entry in the user database, when run as root


class SettingsDialogOnX(settings_dialog.DialogCase):
    def test_the_first_write_makes_the_configuration_folder_for_the_user_alone(self):
        shutil.rmtree(self.folder, ignore_errors=True)
        self.open_dialog()
        self.session.keys("Return")
        self.assert_ends()
        self.assertEqual(self.settings_file(), settings_dialog.DESIGN_FILE)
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
                        self.assertEqual(file.read(), settings_dialog.DESIGN_FILE)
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

    def test_the_mouse_moves_the_bars_and_clicks_ok(self):
        self.open_dialog()
        # The speed bar's right arrow twice, then the count bar's trough left of its thumb.
        left, top, width, height = self.box("HScroll1")
        for _ in range(2):
            self.click(left + width - height // 2, top + height // 2)
        left, top, width, height = self.box("HScroll2")
        self.assert_changes("HScroll2", lambda: self.click(left + width // 3, top + height // 2),
                            "a click in the trough")
        self.click_middle("OKButton")
        self.assert_ends()
        self.assertEqual(self.settings_file(), settings_dialog.MOVED_FILE)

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
            self.session.wait_drawn(report[0])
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
    zunk, dpi, shots = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    return settings_dialog.run(lambda width, height, dpi: XSession(zunk, width, height, dpi),
                               dpi, shots, SettingsDialogOnX)


if __name__ == "__main__":
    sys.exit(main())
