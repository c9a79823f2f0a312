"""The Debian package cpack makes of the native build, made afresh into a folder of the test's
own: what lintian says of it (no error, no warning), its name and fields, and, installed with
dpkg into a throwaway root, zunk and zunk-idle in /usr/bin, the sounds in its data folder, the
icon in the hicolor theme at each size, the two desktop entries, the AppStream metadata, the
manual pages, zunk-idle's systemd user unit, which nothing enables, the copyright file and the
changelog, and nothing else, each as its validator wants it; removed, it leaves nothing behind.

usage: deb_package_test.py CPACK CPACK_CONFIG SOUNDS_DIR LICENSE
"""

import configparser
import gzip
import os
import re
import struct
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree

ICON_SIZES = (16, 32, 48, 64, 128, 256)
ICONS = [f"usr/share/icons/hicolor/{size}x{size}/apps/zunk.png" for size in ICON_SIZES]
UNIT = "usr/lib/systemd/user/zunk-idle.service"
FILES = sorted(["usr/bin/zunk", "usr/bin/zunk-idle", UNIT,
                "usr/share/applications/zunk-settings.desktop",
                "usr/share/applications/zunk.desktop", "usr/share/doc/zunk/changelog.gz",
                "usr/share/doc/zunk/copyright", "usr/share/man/man6/zunk.6.gz",
                "usr/share/man/man6/zunk-idle.6.gz",
                "usr/share/metainfo/org.example.zunk.metainfo.xml",
                "usr/share/zunk/bom.wav", "usr/share/zunk/pon.wav", *ICONS])

# lintian's hints, below its warnings, that the package once drew: a binary with relocations
# left writable or a section of no use, and desktop entries without keywords.
HINTS = {"hardening-no-bindnow", "hardening-no-relro", "binary-has-unneeded-section",
         "desktop-entry-lacks-keywords-entry"}


def png_size(path):
    with open(path, "rb") as file:
        head = file.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", head[16:24])


def files_under(root, *skipped):
    return sorted(os.path.relpath(os.path.join(folder, name), root)
                  for folder, folders, names in os.walk(root)
                  if not folder.startswith(skipped) for name in names)


class DebianPackage(unittest.TestCase):
    cpack = config = sounds = licence = None

    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        subprocess.run([cls.cpack, "--config", cls.config, "-B", cls.folder.name], check=True,
                       stdout=subprocess.DEVNULL)
        cls.debs = sorted(name for name in os.listdir(cls.folder.name) if name.endswith(".deb"))
        cls.deb = os.path.join(cls.folder.name, cls.debs[0]) if cls.debs else None
        cls.root = os.path.join(cls.folder.name, "root")
        cls.admin = os.path.join(cls.root, "var", "lib", "dpkg")
        for folder in ("info", "updates"):
            os.makedirs(os.path.join(cls.admin, folder))
        open(os.path.join(cls.admin, "status"), "w").close()
        if cls.deb:
            # The libraries it needs are the system's, not the throwaway root's.
            cls.dpkg("--force-depends", "--install", cls.deb)

    @classmethod
    def tearDownClass(cls):
        cls.folder.cleanup()

    @classmethod
    def dpkg(cls, *arguments):
        subprocess.run(["dpkg", "--root=" + cls.root, "--force-not-root", *arguments], check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def field(self, name):
        return subprocess.run(["dpkg-deb", "-f", self.deb, name], check=True, capture_output=True,
                              text=True).stdout.strip()

    def installed(self, path):
        return os.path.join(self.root, path.lstrip("/"))

    def test_lintian_finds_no_error_no_warning_and_none_of_the_hints_once_given(self):
        said = subprocess.run(["lintian", "--no-cfg", "--display-info", self.deb],
                              capture_output=True, text=True)
        self.assertEqual(said.returncode, 0, said.stderr)
        lines = said.stdout.splitlines()
        self.assertEqual([line for line in lines if line.startswith(("E:", "W:"))], [])
        hints = [line for line in lines if line.split()[2:3] and line.split()[2] in HINTS]
        self.assertEqual(hints, [])

    def test_desktop_entries_pass_their_validator(self):
        for name in ("zunk.desktop", "zunk-settings.desktop"):
            checked = subprocess.run(["desktop-file-validate",
                                      self.installed("/usr/share/applications/" + name)],
                                     capture_output=True, text=True)
            self.assertEqual((checked.returncode, checked.stdout), (0, ""), name)

    def test_one_package_named_for_the_version_and_architecture(self):
        self.assertEqual(len(self.debs), 1, self.debs)
        self.assertRegex(self.debs[0], r"^zunk_1\.00_amd64\.deb$")

    def test_fields_name_what_the_program_needs(self):
        self.assertEqual(self.field("Package"), "zunk")
        self.assertEqual(self.field("Version"), "1.00")
        self.assertEqual(self.field("Section"), "x11")
        depends = self.field("Depends")
        for library in ("libqt6widgets6", "libqt6multimedia6", "libc6", "qt6-wayland",
                        "libqt6dbus6", "libwayland-client0", "libxcb-screensaver0"):
            self.assertIn(library, depends)
        # Another Qt than the one it was built with draws the play window through Qt's painting.
        # A sanitized build's checks name the type of Qt's private interface, which pins it.
        if "libasan" not in depends:
            self.assertNotIn("qt6-base-abi", depends)
        for package in ("fonts-noto-cjk", "xdg-desktop-portal"):
            self.assertIn(package, self.field("Recommends"))

    def test_holds_the_program_its_files_and_documents_and_nothing_else(self):
        self.assertEqual(files_under(self.root, self.admin), FILES)
        for program in ("/usr/bin/zunk", "/usr/bin/zunk-idle"):
            self.assertTrue(os.access(self.installed(program), os.X_OK), program)
        for name in ("pon.wav", "bom.wav"):
            with open(os.path.join(self.sounds, name), "rb") as committed:
                with open(self.installed("/usr/share/zunk/" + name), "rb") as installed:
                    self.assertTrue(committed.read() == installed.read(), name + " differs")
        for size, icon in zip(ICON_SIZES, ICONS):
            self.assertEqual(png_size(self.installed(icon)), (size, size), icon)

    def test_copyright_file_gives_the_licence_in_the_machine_readable_form(self):
        with open(self.installed("/usr/share/doc/zunk/copyright")) as file:
            copyright = file.read()
        self.assertTrue(copyright.startswith(
            "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"))
        self.assertIn("\nLicense: Expat\n", copyright)
        with open(self.licence) as file:
            licence = file.read().strip()
        paragraph = copyright[copyright.rindex("License: Expat\n"):].splitlines()[1:]
        self.assertEqual([line[1:] if line != " ." else "" for line in paragraph],
                         licence.splitlines())

    def test_changelog_starts_with_the_packages_version(self):
        with gzip.open(self.installed("/usr/share/doc/zunk/changelog.gz"), "rt") as file:
            first = file.readline()
        version = re.escape(self.field("Version"))
        self.assertRegex(first, rf"^zunk \({version}\) \w+; urgency=\w+$")

    def test_manual_pages_render_without_a_warning(self):
        pages = {"zunk.6.gz": ("/s", "/c", "ZUNK.ini", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR",
                               "QT_FONT_DPI", "DISPLAY", "EXIT STATUS"),
                 "zunk-idle.6.gz": ("zunk-idle [--after seconds]", "ext-idle-notify-v1",
                                    "org.gnome.Mutter.IdleMonitor", "MIT-SCREEN-SAVER",
                                    "LockedHint", "org.freedesktop.ScreenSaver", "SIGTERM",
                                    "/usr/lib/systemd/user/zunk-idle.service",
                                    "EXIT STATUS")}
        for name, words in pages.items():
            with self.subTest(page=name):
                page = self.installed("/usr/share/man/man6/" + name)
                shown = subprocess.run(["man", "--warnings", "-l", page], capture_output=True,
                                       text=True,
                                       env=dict(os.environ, MANWIDTH="80", LC_ALL="C.UTF-8"))
                self.assertEqual((shown.returncode, shown.stderr), (0, ""))
                for word in words:
                    self.assertIn(word, shown.stdout)

    def test_user_unit_runs_the_installed_zunk_idle_with_the_graphical_session(self):
        unit = configparser.ConfigParser(interpolation=None)
        unit.optionxform = str
        unit.read(self.installed(UNIT))
        self.assertEqual(unit["Service"]["ExecStart"], "/usr/bin/zunk-idle")
        for key in ("PartOf", "After", "Requisite"):
            self.assertEqual(unit["Unit"][key], "graphical-session.target", key)
        self.assertEqual(unit["Install"]["WantedBy"], "graphical-session.target")
        # systemd's own check, of the unit as it would run from this root: its program there, its
        # manual page there, and the runtime folder a user manager needs, of the test's own.
        with open(self.installed(UNIT)) as file:
            text = file.read().replace("=/usr/bin/", "=" + self.installed("/usr/bin/"))
        with tempfile.TemporaryDirectory() as folder:
            os.chmod(folder, 0o700)
            checked = os.path.join(folder, "zunk-idle.service")
            with open(checked, "w") as file:
                file.write(text)
            verified = subprocess.run(
                ["systemd-analyze", "--user", "verify", checked], capture_output=True, text=True,
                env=dict(os.environ, XDG_RUNTIME_DIR=folder,
                         MANPATH=self.installed("/usr/share/man")))
        self.assertEqual((verified.returncode, verified.stdout + verified.stderr), (0, ""))

    def test_nothing_enables_the_user_unit(self):
        # No link into a .wants folder, and no maintainer script that could make one.
        links = [os.path.relpath(os.path.join(folder, name), self.root)
                 for folder, folders, names in os.walk(self.root)
                 for name in folders + names if os.path.islink(os.path.join(folder, name))]
        self.assertEqual(links, [])
        with tempfile.TemporaryDirectory() as control:
            subprocess.run(["dpkg-deb", "--control", self.deb, control], check=True)
            self.assertEqual(sorted(os.listdir(control)), ["control", "md5sums"])

    def test_desktop_entries_run_the_saver_and_the_settings(self):
        entries = {"zunk.desktop": ("Zunk", "zunk /s"),
                   "zunk-settings.desktop": ("Zunk settings", "zunk /c")}
        for name, (title, command) in entries.items():
            entry = configparser.ConfigParser(interpolation=None)
            entry.read(self.installed("/usr/share/applications/" + name))
            self.assertEqual(entry["Desktop Entry"]["Name"], title)
            self.assertEqual(entry["Desktop Entry"]["Exec"], command)
            self.assertEqual(entry["Desktop Entry"]["Icon"], "zunk")

    def test_appstream_metadata_passes_its_validator_for_this_release_and_the_entries(self):
        metainfo = self.installed("/usr/share/metainfo/org.example.zunk.metainfo.xml")
        # The file alone, then the tree: the entries it launches and the icon they name.
        for command in (["validate", metainfo], ["validate-tree", self.root]):
            checked = subprocess.run(["appstreamcli", command[0], "--no-net", "--pedantic",
                                      command[1]], capture_output=True, text=True)
            self.assertEqual(checked.returncode, 0, checked.stdout + checked.stderr)
        component = xml.etree.ElementTree.parse(metainfo).getroot()
        self.assertEqual([launchable.text for launchable in component.iter("launchable")],
                         ["zunk.desktop", "zunk-settings.desktop"])
        self.assertEqual(component.find("releases/release").get("version"), self.field("Version"))

    # Named to run last (unittest takes tests in name order): it removes the package.
    def test_z_removed_it_leaves_nothing_behind(self):
        self.dpkg("--purge", "zunk")
        self.assertEqual(files_under(self.root, self.admin), [])
        self.assertEqual(os.listdir(self.root), ["var"])


def main():
    DebianPackage.cpack, DebianPackage.config, DebianPackage.sounds, DebianPackage.licence = (
        sys.argv[1:5])
    unittest.main(argv=sys.argv[:1], verbosity=2)


if __name__ == "__main__":
    main()
