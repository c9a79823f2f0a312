"""The Debian package cpack makes of the native build, made afresh into a folder of the test's
own and unpacked into a throwaway root: its name and fields, the program in /usr/bin,
the sounds in the package's data folder, the icon in the hicolor theme and the two desktop
entries, and nothing else.

usage: deb_package_test.py CPACK CPACK_CONFIG SOUNDS_DIR
"""

import configparser
import os
import struct
import subprocess
import sys
import tempfile
import unittest


def png_size(path):
    with open(path, "rb") as file:
        head = file.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", head[16:24])


class DebianPackage(unittest.TestCase):
    cpack = config = sounds = None

    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        subprocess.run([cls.cpack, "--config", cls.config, "-B", cls.folder.name], check=True,
                       stdout=subprocess.DEVNULL)
        cls.debs = sorted(name for name in os.listdir(cls.folder.name) if name.endswith(".deb"))
        cls.deb = os.path.join(cls.folder.name, cls.debs[0]) if cls.debs else None
        cls.root = os.path.join(cls.folder.name, "root")
        if cls.deb:
            subprocess.run(["dpkg-deb", "-x", cls.deb, cls.root], check=True)

    @classmethod
    def tearDownClass(cls):
        cls.folder.cleanup()

    def field(self, name):
        return subprocess.run(["dpkg-deb", "-f", self.deb, name], check=True, capture_output=True,
                              text=True).stdout.strip()

    def installed(self, path):
        return os.path.join(self.root, path.lstrip("/"))

    def test_one_package_named_for_the_version_and_architecture(self):
        self.assertEqual(len(self.debs), 1, self.debs)
        self.assertRegex(self.debs[0], r"^zunk_1\.00_amd64\.deb$")

    def test_fields_name_what_the_program_needs(self):
        self.assertEqual(self.field("Package"), "zunk")
        self.assertEqual(self.field("Version"), "1.00")
        depends = self.field("Depends")
        for library in ("libqt6widgets6", "libqt6multimedia6", "libc6"):
            self.assertIn(library, depends)
        self.assertIn("fonts-noto-cjk", self.field("Recommends"))

    def test_holds_the_program_its_sounds_icon_and_entries_and_nothing_else(self):
        files = sorted(os.path.relpath(os.path.join(folder, name), self.root)
                       for folder, _, names in os.walk(self.root) for name in names)
        self.assertEqual(files, ["usr/bin/zunk", "usr/share/applications/zunk-settings.desktop",
                                 "usr/share/applications/zunk.desktop",
                                 "usr/share/icons/hicolor/32x32/apps/zunk.png",
                                 "usr/share/zunk/bom.wav", "usr/share/zunk/pon.wav"])
        self.assertTrue(os.access(self.installed("/usr/bin/zunk"), os.X_OK))
        for name in ("pon.wav", "bom.wav"):
            with open(os.path.join(self.sounds, name), "rb") as committed:
                with open(self.installed("/usr/share/zunk/" + name), "rb") as installed:
                    self.assertTrue(committed.read() == installed.read(), name + " differs")
        self.assertEqual(png_size(self.installed("/usr/share/icons/hicolor/32x32/apps/zunk.png")),
                         (32, 32))

    def test_desktop_entries_run_the_saver_and_the_settings(self):
        entries = {"zunk.desktop": ("Zunk", "zunk /s"),
                   "zunk-settings.desktop": ("Zunk settings", "zunk /c")}
        for name, (title, command) in entries.items():
            entry = configparser.ConfigParser(interpolation=None)
            entry.read(self.installed("/usr/share/applications/" + name))
            self.assertEqual(entry["Desktop Entry"]["Name"], title)
            self.assertEqual(entry["Desktop Entry"]["Exec"], command)
            self.assertEqual(entry["Desktop Entry"]["Icon"], "zunk")


def main():
    DebianPackage.cpack, DebianPackage.config, DebianPackage.sounds = sys.argv[1:4]
    unittest.main(argv=sys.argv[:1], verbosity=2)


if __name__ == "__main__":
    main()
