#!/usr/bin/python3
"""A stand-in for the desktop portal's Screenshot on the test's session bus, which answers as the
test's plan says, however a real portal never would: late, never, with a file of any kind or a
uri of any text, or by leaving the bus.

At each Screenshot call it reads the plan (JSON) anew, so that a test can change it between two
starts of its program; every key may be left out:
- reply (true): whether the call gets its reply, the request's path, at all;
- leave (null, or "after_reply"): the stand-in leaves the bus (ends) right after its reply;
- delay (0): seconds from the reply to the Response signal;
- answer (true): whether a Response ever comes;
- response (0): its response code;
- uri: the results' uri, any text; without it the written file's file:// URI, and with no
  file written no uri at all;
- write (null, or {"path", "kind", ...}): a file it makes just before it answers, so that it is
  new; kinds: "desktop" (the harness's test desktop at "width" x "height", 1024x768 unless
  told), "colour" (8-bit RGB of one colour, "rgb"), "rgba16" (16-bit RGBA of one colour and
  alpha, "rgba" in 0..255), "huge" (a PNG header of 100000x100000 pixels over a tiny picture),
  "truncated" (the first half of a desktop PNG), "empty" and "text".
Each event is one JSON line in the log: the call (its caller, options and request path), the
file written (with its SHA-256), the response, a Close of the request and the leave.

The desktop's pixels are harness.desktop.pattern's; the PNGs are made with zlib and struct
alone. Runs on Debian's own Python, where python3-dbus and python3-gi are.

usage: stand_in_portal.py PLAN_FILE LOG_FILE
"""

import hashlib
import json
import os
import pathlib
import struct
import sys
import time
import zlib

BUS_NAME = "org.freedesktop.portal.Desktop"
PORTAL_PATH = "/org/freedesktop/portal/desktop"
SCREENSHOT = "org.freedesktop.portal.Screenshot"
REQUEST = "org.freedesktop.portal.Request"
DEFAULTS = {"reply": True, "leave": None, "delay": 0, "answer": True, "response": 0,
            "write": None}
TEXT = b"Chapter 1\nThe critters came at night.\nThey were many.\n"


def png(width, height, colour_type, depth, rows):
    """A PNG of rows, the raw bytes of the whole picture (each row with its filter byte)."""
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    header = struct.pack(">IIBBBBB", width, height, depth, colour_type, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 6))
            + chunk(b"IEND", b""))


def desktop_rows(width, height):
    """harness.desktop.pattern_rows, each with a filter byte before it: red runs over x, green is
    the row's, blue steps every 256 pixels each way, so each row is three slices of bytes."""
    reds = (bytes(range(256)) * (width // 256 + 1))[:width]
    # blue by x for each of the four steps of y // 256
    blues = [bytes(64 + 32 * ((x // 256 + step) % 4) for x in range(width)) for step in range(4)]
    row = bytearray(3 * width)
    row[0::3] = reds
    raw = bytearray()
    for y in range(height):
        row[1::3] = bytes([y % 256]) * width
        row[2::3] = blues[(y // 256) % 4]
        raw += b"\0" + row
    return bytes(raw)


def desktop_png(width, height):
    return png(width, height, 2, 8, desktop_rows(width, height))


def made(write):
    """The bytes of the file the plan's write asks for."""
    kind = write["kind"]
    width, height = write.get("width", 1024), write.get("height", 768)
    if kind == "desktop":
        return desktop_png(width, height)
    if kind == "colour":
        return png(width, height, 2, 8, (b"\0" + bytes(write["rgb"]) * width) * height)
    if kind == "rgba16":
        pixel = struct.pack(">4H", *(value * 257 for value in write["rgba"]))
        return png(width, height, 6, 16, (b"\0" + pixel * width) * height)
    if kind == "huge":
        # The size in the header alone: the picture's data is a few bytes of its first row.
        return png(100000, 100000, 2, 8, b"\0" * 16)
    if kind == "truncated":
        whole = desktop_png(width, height)
        return whole[: len(whole) // 2]
    if kind == "empty":
        return b""
    if kind == "text":
        return TEXT
    raise ValueError(f"no kind of file {kind!r}")


def plain(value):
    """A D-Bus value as JSON's: dbus.Boolean is an int to json."""
    import dbus
    if isinstance(value, dbus.Boolean):
        return bool(value)
    if isinstance(value, dict):
        return {str(key): plain(item) for key, item in value.items()}
    if isinstance(value, (list, tuple)):
        return [plain(item) for item in value]
    if isinstance(value, (int, float)):
        return value.real
    return str(value)


def main():
    import dbus
    import dbus.mainloop.glib
    import dbus.service
    from gi.repository import GLib

    plan_file, log_file = sys.argv[1:3]
    loop = GLib.MainLoop()
    requests = {}  # path: the request not yet answered or closed

    def log(event, **values):
        with open(log_file, "a") as file:
            file.write(json.dumps({"event": event, "time": time.time(), **values}) + "\n")

    def read_plan():
        try:
            with open(plan_file) as file:
                return {**DEFAULTS, **json.load(file)}
        except FileNotFoundError:
            return dict(DEFAULTS)

    class Request(dbus.service.Object):
        def __init__(self, bus, path):
            super().__init__(bus, path)
            self.path, self.timer = path, None

        @dbus.service.method(REQUEST, in_signature="", out_signature="", sender_keyword="sender")
        def Close(self, sender=None):
            log("close", path=self.path, caller=str(sender))
            self.done()

        @dbus.service.signal(REQUEST, signature="ua{sv}")
        def Response(self, response, results):
            pass

        def answer(self, plan):
            self.timer = None
            results = {}
            write = plan["write"]
            if write:
                data = made(write)
                with open(write["path"], "wb") as file:
                    file.write(data)
                log("write", path=write["path"], kind=write["kind"], size=len(data),
                    sha256=hashlib.sha256(data).hexdigest())
                results["uri"] = pathlib.Path(write["path"]).as_uri()
            if plan.get("uri") is not None:
                results["uri"] = plan["uri"]
            self.Response(dbus.UInt32(plan["response"]),
                          dbus.Dictionary({key: dbus.String(value)
                                           for key, value in results.items()}, signature="sv"))
            log("response", path=self.path, response=plan["response"], results=results)
            self.done()
            return False

        def done(self):
            if self.timer is not None:
                GLib.source_remove(self.timer)
                self.timer = None
            requests.pop(self.path, None)
            self.remove_from_connection()

    class Portal(dbus.service.Object):
        @dbus.service.method(SCREENSHOT, in_signature="sa{sv}", out_signature="o",
                             sender_keyword="sender", async_callbacks=("reply", "fail"))
        def Screenshot(self, parent_window, options, sender=None, reply=None, fail=None):
            plan = read_plan()
            token = str(options.get("handle_token", f"t{int(time.monotonic() * 1000)}"))
            path = f"{PORTAL_PATH}/request/{sender[1:].replace('.', '_')}/{token}"
            log("call", caller=str(sender), parent_window=str(parent_window),
                options=plain(options), path=path, plan=plan)
            if path in requests:  # a token used twice: the new request takes the path
                requests[path].done()
            request = requests[path] = Request(bus, path)
            if plan["reply"]:
                reply(dbus.ObjectPath(path))
            if plan["leave"] == "after_reply":
                bus.flush()
                log("leave")
                loop.quit()
                return
            if plan["answer"]:
                request.timer = GLib.timeout_add(int(1000 * plan["delay"]), request.answer, plan)

    dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    Portal(bus, PORTAL_PATH)
    name = dbus.service.BusName(BUS_NAME, bus)  # taken once the portal's object answers
    loop.run()
    del name


if __name__ == "__main__":
    main()
