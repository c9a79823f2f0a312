"""The zip cpack makes of the Windows build, made afresh into a folder of the test's own: its
name, and that its top level holds the program as built, the two sounds as committed, the
install note and the licence, and nothing else.

usage: package_test.py CPACK CPACK_CONFIG ZUNK_SCR SOUNDS_DIR LICENSE
"""

import os
import subprocess
import sys
import tempfile
import unittest
import zipfile


class Package(unittest.TestCase):
    cpack = config = scr = sounds = licence = None

    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        subprocess.run([cls.cpack, "--config", cls.config, "-B", cls.folder.name], check=True)
        cls.zips = sorted(name for name in os.listdir(cls.folder.name) if name.endswith(".zip"))
        cls.zip = zipfile.ZipFile(os.path.join(cls.folder.name, cls.zips[0])) if cls.zips else None

    @classmethod
    def tearDownClass(cls):
        if cls.zip:
            cls.zip.close()
        cls.folder.cleanup()

    def test_one_zip_named_for_the_version_and_windows(self):
        self.assertEqual(len(self.zips), 1, self.zips)
        self.assertRegex(self.zips[0], r"^zunk-1\.00-win(32|64)\.zip$")

    def test_top_level_holds_the_program_its_sounds_the_note_and_the_licence(self):
        self.assertEqual(sorted(self.zip.namelist()),
                         ["INSTALL.txt", "LICENSE.txt", "bom.wav", "pon.wav", "zunk.scr"])

    def test_program_and_sounds_are_the_built_and_committed_files(self):
        # Compared whole, not shown: a failure names the file rather than printing its bytes.
        originals = {"zunk.scr": self.scr, "pon.wav": os.path.join(self.sounds, "pon.wav"),
                     "bom.wav": os.path.join(self.sounds, "bom.wav")}
        for name, original in originals.items():
            with open(original, "rb") as file:
                self.assertTrue(self.zip.read(name) == file.read(),
                                f"{name} differs from {original}")

    def text(self, name):
        """A text file of the zip, which must have Windows line ends, with Unix ones."""
        text = self.zip.read(name).decode("ascii")
        self.assertIn("\r\n", text, name)
        self.assertNotIn("\n", text.replace("\r\n", ""), name)
        return text.replace("\r\n", "\n")

    def test_note_is_plain_text_with_windows_line_ends_naming_the_files(self):
        note = self.text("INSTALL.txt")
        for name in ("zunk.scr", "pon.wav", "bom.wav"):
            self.assertIn(name, note)

    def test_licence_is_the_projects_with_windows_line_ends(self):
        with open(self.licence) as file:
            self.assertEqual(self.text("LICENSE.txt"), file.read())


def main():
    Package.cpack, Package.config, Package.scr, Package.sounds, Package.licence = sys.argv[1:6]
    unittest.main(argv=sys.argv[:1], verbosity=2)


if __name__ == "__main__":
    main()
