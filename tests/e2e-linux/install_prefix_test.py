"""The native zunk installed with cmake --install to a prefix of the test's own, then moved
elsewhere: from either place, zunk /s on Xvfb asks for the spray sound of a press on the
background from the data folder of its own tree, and that file is there. Installed, zunk-idle is
beside zunk, and its systemd user unit runs it from there.

usage: install_prefix_test.py CMAKE BUILD_DIR
"""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

from harness.critter_on_screen import centre, dark_red
from harness.session import need
from x_session import XSession


class InstalledTree(unittest.TestCase):
    cmake = build = None

    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        cls.prefix = os.path.join(cls.folder.name, "usr", "local")
        subprocess.run([cls.cmake, "--install", cls.build, "--prefix", cls.prefix], check=True,
                       stdout=subprocess.DEVNULL)

    @classmethod
    def tearDownClass(cls):
        cls.folder.cleanup()

    def sound_of_a_press(self, zunk):
        """The sound file zunk /s asks for at a press on the background."""
        with XSession(zunk, 1024, 768) as session:
            saver = session.start("/s")
            session.wait_window(saver)
            red = []
            session.wait_for(lambda: red.extend(dark_red(session.screenshot())) or red, 10,
                             "no critter appeared")
            # The quarter of the screen farthest from the lone critter.
            x, y = centre(red)
            session.xdotool("mousemove", "200" if x > 512 else "824", "150" if y > 384 else "618")
            session.xdotool("click", "1")
            prefix = "zunk.sound: "
            session.wait_for(lambda: prefix in XSession.log(saver), 10, "no sound was asked for")
            session.keys("space")
            saver.wait(timeout=10)
            return next(line[len(prefix):] for line in XSession.log(saver).splitlines()
                        if line.startswith(prefix))

    # Named to run first (unittest takes tests in name order): the other moves the tree.
    def test_a_zunk_idle_is_beside_zunk_and_its_user_unit_runs_it_there(self):
        program = os.path.join(self.prefix, "bin", "zunk-idle")
        self.assertTrue(os.access(program, os.X_OK), program)
        with open(os.path.join(self.prefix, "lib", "systemd", "user", "zunk-idle.service")) as unit:
            starts = [line for line in unit.read().splitlines() if line.startswith("ExecStart=")]
        self.assertEqual(starts, ["ExecStart=" + program])

    def test_the_tree_plays_its_own_sounds_where_it_was_installed_and_where_it_was_moved(self):
        moved = os.path.join(self.folder.name, "elsewhere", "zunk")
        for place, prefix in (("installed", self.prefix), ("moved", moved)):
            with self.subTest(place=place):
                if place == "moved":
                    os.makedirs(os.path.dirname(moved))
                    shutil.move(self.prefix, moved)
                sound = self.sound_of_a_press(os.path.join(prefix, "bin", "zunk"))
                self.assertEqual(sound, os.path.join(prefix, "share", "zunk", "bom.wav"))
                self.assertTrue(os.path.isfile(sound), sound + " is not there")


def main():
    need("Xvfb", "xdotool", "xrdb", "import")
    InstalledTree.cmake, InstalledTree.build = sys.argv[1:3]
    unittest.main(argv=sys.argv[:1], verbosity=2)


if __name__ == "__main__":
    main()
