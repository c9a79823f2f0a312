"""The settings dialog scenario (tests/scenarios/settings_dialog.py) for zunk.scr under Wine on
Xvfb at 120 dots per inch, and what the settings file's write does on the Wine drive: a failed
write reported before the end with the old file kept, links kept and opened nothing in its way,
leftovers cleared.

usage: settings_dialog_test.py ZUNK_SCR SCREENSHOT_FOLDER
"""

import os
import shutil
import sys

from harness.session import need
from scenarios import settings_dialog
from wine_session import WineSession

DPI = 120


def read(path):
    with open(path, "rb") as file:
        return file.read()


def write(path, data):
    with open(path, "wb") as file:
        file.write(data)


class SettingsFileOnWine(settings_dialog.DialogCase):
    def setUp(self):
        self.before = [name for name in os.listdir(os.path.dirname(self.settings))
                       if name != "ZUNK.ini"] + ["ZUNK.ini"]

    def test_a_failed_write_keeps_the_old_file_and_tells_the_user_before_the_end(self):
        kept = b" 5 \r\n 9 \r\n 50 \r\n 3000 \r\n"
        self.open_dialog(kept)
        # Read-only by its mode, which Wine shows as the read-only attribute, even to root.
        os.chmod(self.settings, 0o444)
        try:
            self.session.keys("Return")
            report = self.session.wait_window("zunk", 10)
            self.session.wait_drawn(report)
            self.session.screenshot(os.path.join(self.shots, "settings-write-failed.png"))
            self.assertIsNone(self.dialog.poll(), "ended before the user read the report")
            self.session.key(report, "Return")
            self.assert_ends(status=1)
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
                self.session.keys("Return")
                self.assert_ends()
                self.assertEqual(self.settings_file(), written)
                next(steps, None)
                self.assertEqual(sorted(os.listdir(os.path.dirname(self.settings))),
                                 sorted(self.before), "the write left a file behind")


class DialogSession(WineSession):
    def prepare(self):
        super().prepare()
        # What an earlier run cut short may have left in a prefix it shares with this one.
        for name in os.listdir(self.windows_dir()):
            if name.startswith("ZUNK.ini.new"):
                os.remove(os.path.join(self.windows_dir(), name))


def main():
    need("Xvfb", "wine", "xdotool", "import", "convert")
    scr, shots = sys.argv[1:3]
    return settings_dialog.run(lambda width, height, dpi: DialogSession(width, height, dpi,
                                                                        program=scr),
                               DPI, shots, SettingsFileOnWine)


if __name__ == "__main__":
    sys.exit(main())
