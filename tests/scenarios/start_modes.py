"""zunk's starts that end at once: a second copy, whatever its command line, while one runs; and
every command line other than /s and /c. None may show a window, and each ends well."""

import time
import unittest


class StartModesCase(unittest.TestCase):
    """A session for the case's tests, and what they do with the program's copies."""

    open_session = None  # (width, height) -> the port's session, not yet entered

    @classmethod
    def setUpClass(cls):
        cls.session = cls.open_session(1024, 768).__enter__()

    @classmethod
    def tearDownClass(cls):
        cls.session.__exit__(None, None, None)

    def setUp(self):
        # A copy from the test before may still be on its way out, holding the single-copy lock.
        self.session.wait_for(self.session.idle, 10, "an earlier copy still runs")

    def tearDown(self):
        self.session.end_programs()

    def assert_ends_without_a_window(self, process, allowed=()):
        """Ends at once with status 0, showing no window beyond the allowed ones (a first copy's,
        on a port that cannot tell copies' windows apart)."""
        deadline = time.monotonic() + self.session.at_once
        while process.poll() is None and time.monotonic() < deadline:
            self.assertLessEqual(set(self.session.shown_windows(process)), set(allowed),
                                 "a window appeared")
            time.sleep(0.05)
        self.assertEqual(process.poll(), 0, "it did not end, or not well")
        self.session.wait_for(lambda: self.session.gone(process), 5, "it still runs")
        self.assertLessEqual(set(self.session.shown_windows(process)), set(allowed))

    def open_dialog(self):
        dialog = self.session.zunk("/c")
        self.session.wait_for(lambda: self.session.shown_windows(dialog), 60, "no dialog appeared")
        return dialog

    def close_dialog(self, dialog):
        self.session.use_close_box(self.session.shown_windows(dialog)[0])
        self.session.wait_for(lambda: self.session.gone(dialog), 10, "the dialog did not end")


class StartModes(StartModesCase):
    def test_every_other_command_line_ends_at_once(self):
        for arguments in (["/p", "1234"], [], ["/"], ["s"], ["/x"], ["-s"], ["c"]):
            with self.subTest(arguments=arguments):
                self.assert_ends_without_a_window(self.session.zunk(*arguments))

    def test_a_second_copy_ends_at_once_and_the_first_goes_on(self):
        first = self.open_dialog()
        windows = self.session.shown_windows(first)
        for arguments in (["/s"], ["/c"], ["/x"]):
            with self.subTest(arguments=arguments):
                self.assert_ends_without_a_window(self.session.zunk(*arguments), windows)
                self.assertIsNone(first.poll(), "the first copy ended")
                self.assertEqual(len(self.session.shown_windows(first)), 1)
        self.close_dialog(first)

    def test_of_two_copies_started_together_one_runs(self):
        copies = [self.session.zunk("/c") for _ in range(2)]
        self.session.wait_for(
            lambda: any(c.poll() is not None for c in copies)
            and any(self.session.shown_windows(c) for c in copies),
            60, "neither copy ended, or the other showed no dialog")
        time.sleep(1)  # time enough for the ended copy to show a window if it wrongly would
        running = [c for c in copies if c.poll() is None]
        self.assertEqual(len(running), 1, "not exactly one copy runs")
        self.assertEqual(len(self.session.shown_windows(running[0])), 1)
        self.close_dialog(running[0])


def run(open_session, *port_cases):
    """The scenario's tests and the port's own cases (StartModesCase's), on sessions of
    open_session."""
    StartModesCase.open_session = staticmethod(open_session)
    loader = unittest.TestLoader()
    suite = unittest.TestSuite(loader.loadTestsFromTestCase(case)
                               for case in (StartModes, *port_cases))
    return 0 if unittest.TextTestRunner(verbosity=2).run(suite).wasSuccessful() else 1
