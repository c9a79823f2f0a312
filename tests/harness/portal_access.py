#!/usr/bin/python3
"""A stand-in for a desktop's Access dialogs on the test's session bus. xdg-desktop-portal (1.15
on) offers its Screenshot portal only where some back end implements Access, and
xdg-desktop-portal-wlr does not; a program of the host is never asked, so this one only has to be
there. Should a dialog be asked for all the same, it says so on standard error and grants it, as
the user at the desktop would.

Runs on Debian's own Python, where python3-dbus and python3-gi are.

usage: portal_access.py BUS_NAME
"""

import sys

import dbus
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

PORTAL_PATH = "/org/freedesktop/portal/desktop"


class Access(dbus.service.Object):
    @dbus.service.method("org.freedesktop.impl.portal.Access", in_signature="osssssa{sv}",
                         out_signature="ua{sv}")
    def AccessDialog(self, handle, app_id, parent_window, title, subtitle, body, options):
        print(f"access dialog asked for by {app_id!r}: {title}", file=sys.stderr, flush=True)
        return dbus.UInt32(0), dbus.Dictionary({}, signature="sv")


def main():
    dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    Access(bus, PORTAL_PATH)
    name = dbus.service.BusName(sys.argv[1], bus)  # owned once the object answers
    GLib.MainLoop().run()
    del name


if __name__ == "__main__":
    main()
