#!/usr/bin/python3
"""What a test asks of a headless GNOME Shell on its session bus, a line at a time on standard
input, each answered by a line on standard output:
- "shot PATH": the screen as a PNG at PATH, through the shell's screenshot service, which serves
  only the bus name of GNOME's own screenshot tool, org.gnome.Screenshot, which this one owns;
- "key KEYSYM[+KEYSYM...]": the keys (keysyms' numbers) pressed in turn and released the other
  way round, as a user presses a key with its modifiers, through one remote-desktop session, held
  open for the whole test: a session's first key is lost, and its end takes the focus from every
  window;
- "move DX DY": the pointer moved by so many pixels, right and down;
- "click": a press and release of the left button where the pointer is;
- "overview false": the overview left, as after the shell's start.

Runs on Debian's own Python, where python3-dbus is.

usage: gnome_control.py
"""

import sys

import dbus

SHOT = ("org.gnome.Shell.Screenshot", "/org/gnome/Shell/Screenshot")
REMOTE = ("org.gnome.Mutter.RemoteDesktop", "/org/gnome/Mutter/RemoteDesktop")
BUTTON_LEFT = 0x110  # linux/input-event-codes.h


def main():
    bus = dbus.SessionBus()
    bus.request_name("org.gnome.Screenshot", dbus.bus.NAME_FLAG_DO_NOT_QUEUE)
    shell = dbus.Interface(bus.get_object(*SHOT), SHOT[0])
    remote = dbus.Interface(bus.get_object(*REMOTE), REMOTE[0])
    session = dbus.Interface(bus.get_object(REMOTE[0], remote.CreateSession()),
                             "org.gnome.Mutter.RemoteDesktop.Session")
    session.Start()
    properties = dbus.Interface(bus.get_object("org.gnome.Shell", "/org/gnome/Shell"),
                                "org.freedesktop.DBus.Properties")
    print("ready", flush=True)
    for line in sys.stdin:
        verb, _, argument = line.strip().partition(" ")
        try:
            if verb == "shot":
                done, _ = shell.Screenshot(False, False, argument)
                print("ok" if done else "failed", flush=True)
            elif verb == "key":
                keysyms = [dbus.UInt32(int(word)) for word in argument.split("+")]
                for keysym in keysyms:
                    session.NotifyKeyboardKeysym(keysym, True)
                for keysym in reversed(keysyms):
                    session.NotifyKeyboardKeysym(keysym, False)
                print("ok", flush=True)
            elif verb == "click":
                for pressed in (True, False):
                    session.NotifyPointerButton(dbus.Int32(BUTTON_LEFT), pressed)
                print("ok", flush=True)
            elif verb == "move":
                session.NotifyPointerMotionRelative(*(float(word) for word in argument.split()))
                print("ok", flush=True)
            elif verb == "overview":
                properties.Set("org.gnome.Shell", "OverviewActive", argument == "true")
                print("ok", flush=True)
            else:
                print(f"failed: no verb {verb}", flush=True)
        except dbus.DBusException as error:
            print(f"failed: {error.get_dbus_message()}", flush=True)


if __name__ == "__main__":
    main()
