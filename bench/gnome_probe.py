#!/usr/bin/python3
"""A small part of a headless GNOME Shell's screen, fast enough to tell within a frame or two
when a window shows: a line "area X Y W H PATH" on standard input is answered "ok" once the
shell has written that part as a PNG at PATH (or "failed: ..."). The shell's screenshot service
serves only a few bus names; the harness's helper holds GNOME's screenshot tool's, so this one
takes the media keys daemon's, which the benchmark's private bus has no other use for.

Runs on Debian's own Python, where python3-dbus is.

usage: gnome_probe.py
"""

import sys

import dbus

SHOT = ("org.gnome.Shell.Screenshot", "/org/gnome/Shell/Screenshot")


def main():
    bus = dbus.SessionBus()
    bus.request_name("org.gnome.SettingsDaemon.MediaKeys", dbus.bus.NAME_FLAG_DO_NOT_QUEUE)
    shell = dbus.Interface(bus.get_object(*SHOT), SHOT[0])
    print("ready", flush=True)
    for line in sys.stdin:
        verb, *words = line.split()
        try:
            if verb != "area" or len(words) != 5:
                raise ValueError(f"not a request: {line.strip()}")
            x, y, width, height = (int(word) for word in words[:4])
            done, _ = shell.ScreenshotArea(x, y, width, height, False, words[4])
            print("ok" if done else "failed", flush=True)
        except (dbus.DBusException, ValueError) as error:
            print(f"failed: {error}", flush=True)


if __name__ == "__main__":
    main()
