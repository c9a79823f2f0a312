#!/usr/bin/python3
"""The active screen of the KWin on the session bus, or with "workspace" all its outputs, as KWin's ScreenShot2 interface gives it, written
to standard output as raw RGB, a row after another, after a first line "WIDTH HEIGHT". Runs on
Debian's own Python, where python3-dbus passes the pipe's end to KWin.

usage: kwin_shot.py [workspace]"""

import os
import sys

import dbus


def main():
    screenshots = dbus.SessionBus().get_object("org.kde.KWin", "/org/kde/KWin/ScreenShot2")
    reading, writing = os.pipe()
    capture = "CaptureWorkspace" if sys.argv[1:] == ["workspace"] else "CaptureActiveScreen"
    found = getattr(screenshots, capture)({"native-resolution": True}, dbus.types.UnixFd(writing),
                                          dbus_interface="org.kde.KWin.ScreenShot2", timeout=20)
    os.close(writing)
    data = bytearray()
    while chunk := os.read(reading, 1 << 20):
        data += chunk
    width, height, stride = (int(found[key]) for key in ("width", "height", "stride"))
    # A 32-bit QImage in the machine's byte order: blue, green, red, alpha on this one.
    rgb = bytearray(width * height * 3)
    for row in range(height):
        line = data[row * stride: row * stride + width * 4]
        start = row * width * 3
        for channel, source in ((0, 2), (1, 1), (2, 0)):
            rgb[start + channel: start + width * 3: 3] = line[source::4]
    sys.stdout.buffer.write(f"{width} {height}\n".encode() + rgb)


if __name__ == "__main__":
    main()
