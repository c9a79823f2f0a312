"""The toolkit's report of an uncaught error on Win32: a message box naming the error, then the
end of the process once the user has read it.

usage: error_report_test.py FAILING_PROGRAM_EXE SCREENSHOT_FOLDER
"""

import os
import sys
import unittest

from harness.session import need
from wine_session import WineSession


class ErrorReportOnWine(unittest.TestCase):
    program = shots = None

    def test_a_message_box_then_the_end(self):
        with WineSession(800, 600, 96) as session:
            process = session.start(self.program)
            box = session.wait_window("Report test")
            session.wait_drawn(box)
            session.screenshot(os.path.join(self.shots, "uncaught-error.png"))
            self.assertIsNone(process.poll(), "the process ended before the user read the report")
            self.assertEqual(session.find_window("Failing"), [], "the failed window was shown")
            session.key(box, "Return")
            session.wait_for(lambda: process.poll() is not None, 10, "the process did not end")
            self.assertEqual(process.returncode, 1, "an end after an error is a failure")


def main():
    need("Xvfb", "wine", "xdotool", "import", "convert")
    ErrorReportOnWine.program, ErrorReportOnWine.shots = sys.argv[1:3]
    unittest.main(argv=sys.argv[:1], verbosity=2)


if __name__ == "__main__":
    main()
