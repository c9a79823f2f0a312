"""The program's own sources include only their own folders, the toolkit's and the drawing
layer's headers, and the icons embedded at build time: no relative path climbs out to a port.

usage: program_includes_test.py SOURCE_ROOT
"""

import os
import re
import sys

PROGRAM = ("colony", "playscreen", "settings", "shell")
ALLOWED = PROGRAM + ("toolkit", "drawing", "embedded")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def offences(root):
    for folder in PROGRAM:
        for parent, folders, names in os.walk(os.path.join(root, folder)):
            # The process entries put the program and a port together.
            folders[:] = [name for name in folders if (folder, name) != ("shell", "entry")]
            for name in names:
                path = os.path.join(parent, name)
                with open(path, encoding="utf-8") as source:
                    for number, line in enumerate(source, 1):
                        found = INCLUDE.match(line)
                        if found and found.group(1).split("/")[0] not in ALLOWED:
                            yield f"{os.path.relpath(path, root)}:{number}: {found.group(1)}"


def main():
    found = list(offences(sys.argv[1]))
    for offence in found:
        print(offence)
    sys.exit(1 if found else 0)


if __name__ == "__main__":
    main()
