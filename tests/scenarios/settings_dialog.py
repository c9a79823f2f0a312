"""zunk /c at some dots per inch: the settings dialog's inner area of its size in twips, at its
place where the program places it (the session's places_windows), with its Japanese captions
legible, Enter on the focused OK button writing the bars' values in the file's own bytes, Escape
doing nothing, the keyboard's moves of the focus and the bars, and Cancel and the close box
leaving the settings file alone. The layout is the program's design data
(harness/dialog_layout.py)."""

import os
import sys
import time
import unittest

from harness.dialog_layout import SINGLE_LABELS, SPEED_ENDS, DialogLayout, ink

DESIGN_FILE = b" 10 \r\n 10 \r\n 100 \r\n 2000 \r\n"
MOVED_FILE = b" 12 \r\n 12 \r\n 90 \r\n 2000 \r\n"  # speed two lines right, count a page left


def looks(screen, area):
    left, top, width, height = area
    return [screen.pixel(x, y) for y in range(top, top + height) for x in range(left, left + width)]


class DialogCase(unittest.TestCase):
    """A session at the case's dots per inch, and the dialog's opening, input and end."""

    open_session = None  # (width, height, dpi) -> the port's session, not yet entered
    dpi = 96
    shots = None

    @classmethod
    def setUpClass(cls):
        cls.layout = DialogLayout(cls.dpi)
        cls.session = cls.open_session(1024, 768, cls.dpi).__enter__()
        cls.settings = cls.session.settings_path()
        cls.folder = os.path.dirname(cls.settings)

    @classmethod
    def tearDownClass(cls):
        cls.session.__exit__(None, None, None)

    def tearDown(self):
        self.session.end_programs()

    def box(self, name):
        """A control's place on the screen, in pixels, from the window's own corner."""
        left, top, _, _ = self.session.geometry(self.window)
        return self.layout.box(name, (left, top))

    def open_dialog(self, settings=None):
        if os.path.lexists(self.settings):
            os.remove(self.settings)
        if settings is not None:
            os.makedirs(self.folder, exist_ok=True)
            with open(self.settings, "wb") as file:
                file.write(settings)
        self.dialog = self.session.zunk("/c")
        found = []
        self.session.wait_for(lambda: found.extend(self.session.shown_windows(self.dialog))
                              or found, 60, "no dialog appeared")
        self.window = found[0]
        # The window may be mapped before its controls are drawn.
        self.session.wait_for(lambda: ink(self.session.screenshot(), self.box("OKButton")), 10,
                              "the dialog's controls were not drawn")
        self.assertEqual(self.session.shown_windows(self.dialog), [self.window],
                         "one window, the dialog, and no play window")
        self.session.take_keyboard(self.window)
        return self.window

    def click(self, x, y):
        self.session.click((x, y))
        time.sleep(0.1)  # a user's pause between two clicks

    def click_middle(self, name):
        x, y, width, height = self.box(name)
        self.click(x + width // 2, y + height // 2)

    def assert_ends(self, status=0):
        """Ends with the status: 0 for an end the program chose, 1 after an error's report."""
        self.session.wait_for(lambda: self.session.gone(self.dialog), 5, "the dialog did not end")
        self.assertEqual(self.dialog.returncode, status)
        self.assertEqual(self.session.shown_windows(self.dialog), [])

    def assert_changes(self, name, act, what):
        """act() changes how the control looks: the dialog runs and took what came before."""
        before = looks(self.session.screenshot(), self.box(name))
        act()
        self.session.wait_for(
            lambda: looks(self.session.screenshot(), self.box(name)) != before, 10,
            f"{what} did not change {name}: the dialog ended or missed it")
        self.assertIsNone(self.dialog.poll(), "the dialog ended")

    def settings_file(self):
        if not os.path.exists(self.settings):
            return None
        with open(self.settings, "rb") as file:
            return file.read()


class SettingsDialog(DialogCase):
    def test_opens_at_its_size_and_place_with_legible_japanese_captions(self):
        self.open_dialog()
        left, top, width, height = self.session.geometry(self.window)
        self.assertEqual((width, height), self.layout.inner()[2:], "the inner area's size")
        if self.session.places_windows:
            self.assertEqual((left, top), self.layout.inner()[:2], "the inner area's place")
        screen = self.session.screenshot(
            os.path.join(self.shots, f"settings-dialog-{self.dpi}dpi.png"))
        # A font without the glyphs draws every character as the same empty box, so different
        # characters must leave different ink.
        labels = [ink(screen, self.box(name)) for name in SINGLE_LABELS + SPEED_ENDS]
        self.assertTrue(all(labels), "a label shows no text")
        self.assertEqual(len(set(labels)), len(labels), "two labels look alike")
        text = ink(screen, self.session.button_text_area(self.box("OKButton")))
        self.assertTrue(text, "the OK button shows no text")
        split = (max(x for x, _ in text) + 1) // 2
        first = frozenset(p for p in text if p[0] < split)
        second = frozenset((x - split, y) for x, y in text if x >= split)
        self.assertNotEqual(first, second, "the OK button's two letters look alike")
        self.session.use_close_box(self.window)
        self.assert_ends()

    def test_enter_right_after_opening_writes_the_bars_values(self):
        # After Escape, which is nobody's, Enter still acts on OK and writes the same.
        cases = [(None, ["Return"], DESIGN_FILE),
                 (b" 5 \r\n 9 \r\n 50 \r\n 3000 \r\n", ["Return"],
                  b" 5 \r\n 5 \r\n 50 \r\n 3000 \r\n"),
                 (None, ["Escape", "Return"], DESIGN_FILE)]
        for settings, keys, written in cases:
            with self.subTest(settings=settings, keys=keys):
                self.open_dialog(settings)
                self.session.keys(*keys)
                self.assert_ends()
                self.assertEqual(self.settings_file(), written)

    def test_the_keyboard_moves_the_focus_and_the_bars_and_enter_acts_on_buttons_only(self):
        self.open_dialog()
        before = self.session.screenshot()
        # Escape is nobody's; the focus shows where it went.
        self.session.keys("Escape", "Tab", "Tab")
        def moved():
            after = self.session.screenshot()
            return all(looks(before, self.box(name)) != looks(after, self.box(name))
                       for name in ("OKButton", "HScroll1"))
        self.session.wait_for(moved, 10, "the focus does not show where it went")
        # Enter on the speed bar does nothing: the dialog takes the next key, a step right.
        self.session.keys("Return")
        self.assert_changes("HScroll1", lambda: self.session.keys("Right"), "Right after Enter")
        self.assertIsNone(self.settings_file())
        # Another step right on the speed bar, one large step left on the count bar, then back
        # to OK by way of Cancel.
        self.session.keys("Right", "Tab", "Prior", "shift+Tab", "shift+Tab", "shift+Tab",
                          "Return")
        self.assert_ends()
        self.assertEqual(self.settings_file(), MOVED_FILE)

    def test_cancel_and_the_close_box_leave_the_file_as_it_was(self):
        kept = b"7,8 , 30\r\n 1500"  # a hand-made file, read as 7, 8, 30 and 1500
        ways = {
            "click on Cancel": lambda: self.click_middle("CancelButton"),
            "Enter on Cancel": lambda: self.session.keys("Tab", "Return"),
            "space on Cancel": lambda: self.session.keys("Tab", "space"),
            "close box": lambda: self.session.use_close_box(self.window),
        }
        for way, act in ways.items():
            with self.subTest(way):
                self.open_dialog(kept)
                act()
                self.assert_ends()
                self.assertEqual(self.settings_file(), kept)


def run(open_session, dpi, shots, *port_cases):
    """The scenario's tests and the port's own cases (DialogCase's), at dpi dots per inch."""
    DialogCase.open_session = staticmethod(open_session)
    DialogCase.dpi, DialogCase.shots = dpi, shots
    loader = unittest.TestLoader()
    suite = unittest.TestSuite(loader.loadTestsFromTestCase(case)
                               for case in (SettingsDialog, *port_cases))
    return 0 if unittest.TextTestRunner(verbosity=2).run(suite).wasSuccessful() else 1


def run_on_desktop(missing, session):
    """A desktop suite's whole run, from its command line (ZUNK DPI SCREENSHOT_FOLDER): skipped
    with one line where missing names what the machine lacks, else the scenario on session(zunk,
    width, height, dpi=dpi)."""
    if missing:
        print(f"skipped: {missing}", file=sys.stderr)
        return 0
    zunk, dpi, shots = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    return run(lambda width, height, dpi: session(zunk, width, height, dpi=dpi), dpi, shots)
