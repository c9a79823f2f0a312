"""The program file itself: the libraries it imports, its icon, version record and manifest.

usage: program_file_test.py ZUNK_SCR APPLICATION_ICON_ICO
"""

import re
import struct
import subprocess
import sys
import unittest

# Libraries every Windows has; anything else would have to travel with zunk.scr.
SYSTEM_LIBRARIES = {"kernel32.dll", "user32.dll", "gdi32.dll", "msvcrt.dll", "winmm.dll",
                    "advapi32.dll", "shell32.dll", "ole32.dll", "comctl32.dll"}
RT_ICON, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST = 3, 14, 16, 24


class PeFile:
    """Just enough of a PE file to read its import names and resources."""

    def __init__(self, data):
        self.data = data
        pe = struct.unpack_from("<I", data, 0x3C)[0]
        assert data[pe : pe + 4] == b"PE\0\0"
        sections, optional_size = struct.unpack_from("<H12xH", data, pe + 6)
        optional = pe + 24
        magic = struct.unpack_from("<H", data, optional)[0]
        directories = optional + (96 if magic == 0x10B else 112)
        self.directory = [struct.unpack_from("<II", data, directories + 8 * k) for k in range(16)]
        table = optional + optional_size
        self.sections = [struct.unpack_from("<8xIIII", data, table + 40 * k) for k in range(sections)]

    def offset(self, rva):
        for size, address, raw_size, raw in self.sections:
            if address <= rva < address + max(size, raw_size):
                return rva - address + raw
        raise ValueError(f"address {rva:#x} lies in no section")

    def string(self, rva):
        at = self.offset(rva)
        return self.data[at : self.data.index(b"\0", at)].decode()

    def imports(self):
        at = self.offset(self.directory[1][0])
        names = []
        while True:
            name = struct.unpack_from("<12xI4x", self.data, at)[0]
            if name == 0:
                return names
            names.append(self.string(name).lower())
            at += 20

    def resources(self):
        """{(type, name): bytes}, every language."""
        base = self.offset(self.directory[2][0])
        found = {}

        def walk(at, path):
            named, numbered = struct.unpack_from("<12xHH", self.data, at)
            for k in range(named + numbered):
                ident, target = struct.unpack_from("<II", self.data, at + 16 + 8 * k)
                if target & 0x80000000:
                    walk(base + (target & 0x7FFFFFFF), path + [ident])
                else:
                    rva, size = struct.unpack_from("<II", self.data, base + target)
                    found[tuple(path[:2])] = self.data[self.offset(rva) : self.offset(rva) + size]

        walk(base, [])
        return found


class ProgramFile(unittest.TestCase):
    pe = icon = None

    def test_imports_only_libraries_every_windows_has(self):
        self.assertLessEqual(set(self.pe.imports()), SYSTEM_LIBRARIES)

    def test_icon_group_30001_holds_the_application_icon(self):
        resources = self.pe.resources()
        group = resources[(RT_GROUP_ICON, 30001)]
        reserved, kind, count = struct.unpack_from("<HHH", group)
        self.assertEqual((reserved, kind, count), (0, 1, 1))
        width, height, colours, _, planes, bits, size, image = struct.unpack_from("<BBBBHHIH", group, 6)
        self.assertEqual((width, height, colours, bits, image), (32, 32, 16, 4, 30001))
        length, offset = struct.unpack_from("<II", self.icon, 14)
        self.assertEqual(resources[(RT_ICON, 30001)][:size], self.icon[offset : offset + length])

    def test_version_record(self):
        version = self.pe.resources()[(RT_VERSION, 1)]
        fixed = version.index(struct.pack("<I", 0xFEEF04BD))
        file_ms, file_ls, product_ms, product_ls = struct.unpack_from("<4I", version, fixed + 8)
        self.assertEqual((file_ms, file_ls, product_ms, product_ls), (0x10000, 0, 0x10000, 0))
        text = version.decode("utf-16-le", errors="replace")
        self.assertIn("041104B0", text)
        for key, value in [("FileVersion", "1.00"), ("ProductVersion", "1.00"),
                           ("InternalName", "zunk"), ("OriginalFilename", "zunk.scr")]:
            self.assertRegex(text, re.escape(key) + "\0+" + re.escape(value) + "\0")
        translation = version.index("Translation".encode("utf-16-le"))
        self.assertIn(struct.pack("<HH", 0x0411, 0x04B0), version[translation : translation + 40])

    def test_manifest_is_dpi_aware_and_asks_for_no_execution_level(self):
        manifest = self.pe.resources()[(RT_MANIFEST, 1)].decode()
        self.assertRegex(manifest, r"<dpiAware[^>]*>\s*true\s*</dpiAware>")
        self.assertNotIn("requestedExecutionLevel", manifest)


def main():
    with open(sys.argv[1], "rb") as scr:
        ProgramFile.pe = PeFile(scr.read())
    with open(sys.argv[2], "rb") as ico:
        ProgramFile.icon = ico.read()
    unittest.main(argv=sys.argv[:1], verbosity=2)


if __name__ == "__main__":
    main()
