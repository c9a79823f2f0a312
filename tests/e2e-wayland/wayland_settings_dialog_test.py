"""The native zunk /c on Qt's Wayland platform under a headless compositor, at 96 and 120 dots
per inch: the dialog's inner area has its size in twips at the screen's dots per inch, Escape
does nothing, Enter acts on the focused OK and writes the file, and a close from the compositor
leaves the file as it was. Where the dialog appears is the compositor's choice.

usage: wayland_dialog_test.py ZUNK SCREENSHOT_FOLDER
"""

import os
import sys
import time
import unittest

from harness.dialog_layout import DialogLayout
from harness.session import need, wait_for
from wayland_session import WaylandSession

DESIGN_FILE = b" 10 \r\n 10 \r\n 100 \r\n 2000 \r\n"


class DialogOnWayland(unittest.TestCase):
    zunk = shots = None

    def setUp(self):
        self.session = WaylandSession(self.zunk, 1024, 768).__enter__()
        self.addCleanup(self.session.__exit__, None, None, None)
        self.settings = os.path.join(self.session.env["XDG_CONFIG_HOME"], "zunk", "ZUNK.ini")

    def open_dialog(self, dpi):
        dialog = self.session.start("/c", env=dict(self.session.env, QT_FONT_DPI=str(dpi)))
        self.session.wait_window(dialog)
        wait_for(lambda: self.session.windows(dialog)[0].get("focused"), 10,
                 "the dialog has no focus")
        return dialog

    def settings_file(self):
        if not os.path.exists(self.settings):
            return None
        with open(self.settings, "rb") as file:
            return file.read()

    def test_its_size_follows_the_dots_per_inch_and_enter_on_ok_writes_the_file(self):
        for dpi in (96, 120):
            with self.subTest(dpi=dpi):
                dialog = self.open_dialog(dpi)
                inner = self.session.windows(dialog)[0]["window_rect"]
                self.assertEqual((inner["width"], inner["height"]),
                                 DialogLayout(dpi).inner()[2:])
                self.session.screenshot(os.path.join(self.shots, f"wayland-dialog-{dpi}dpi.png"))
                self.session.key("Escape")
                time.sleep(0.5)  # what Escape would have done, it has done by now
                self.assertIsNone(dialog.poll(), "Escape ended the dialog")
                self.session.key("Return")
                wait_for(lambda: dialog.poll() is not None, 10, "Enter on OK did not end it")
                self.assertEqual(dialog.returncode, 0)
                self.assertEqual(self.settings_file(), DESIGN_FILE)

    def test_a_close_from_the_compositor_leaves_the_file_as_it_was(self):
        os.makedirs(os.path.dirname(self.settings))
        kept = b" 5 \r\n 9 \r\n 50 \r\n 3000 \r\n"
        with open(self.settings, "wb") as file:
            file.write(kept)
        dialog = self.open_dialog(96)
        self.session.compositor.close(dialog.pid)
        wait_for(lambda: dialog.poll() is not None, 10, "the close did not end it")
        self.assertEqual(dialog.returncode, 0)
        self.assertEqual(self.settings_file(), kept)


def main():
    need("sway", "wtype", "swaymsg")
    DialogOnWayland.zunk, DialogOnWayland.shots = sys.argv[1:3]
    unittest.main(argv=sys.argv[:1], verbosity=2)


if __name__ == "__main__":
    main()
