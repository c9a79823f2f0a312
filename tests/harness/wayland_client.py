"""A small client of the Wayland wire, for the harness's own input on a compositor's seat: no
Debian package carries the descriptions of the protocols it needs (wlroots' virtual pointer,
KWin's fake input), so their few requests are written here by number.

The wire: each message is the object's id, then its size in bytes (header included) in the high
16 bits and the opcode in the low 16, then the arguments, each a 32-bit word in the machine's byte
order; a string is its length with the closing NUL, then its bytes padded to a whole word."""

import socket
import struct

DISPLAY = 1  # wl_display's id, fixed by the protocol

# wl_display
SYNC, GET_REGISTRY = 0, 1
ERROR = 0
# wl_registry
BIND = 0
GLOBAL = 0
# wl_callback
DONE = 0


def string(text):
    data = text.encode() + b"\0"
    return struct.pack("=I", len(data)) + data + b"\0" * (-len(data) % 4)


class WaylandError(RuntimeError):
    pass


class WaylandClient:
    """A connection to the compositor at the socket path, with the globals it offers. Each
    request a subclass confirms by a round trip has been handled when the call returns."""

    def __init__(self, socket_path):
        self.connection = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.connection.connect(socket_path)
        self.received = b""
        self.next_id = 2
        self.callbacks = {}  # id -> done yet
        self.globals = {}  # interface -> (name, version)
        self.registry = self._new_id()
        self._send(DISPLAY, GET_REGISTRY, struct.pack("=I", self.registry))
        self.round_trip()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def close(self):
        self.connection.close()

    def _bind(self, interface, version):
        if interface not in self.globals:
            raise WaylandError(f"the compositor offers no {interface}")
        name, offered = self.globals[interface]
        if offered < version:
            raise WaylandError(f"the compositor offers {interface} {offered}, not {version}")
        new = self._new_id()
        self._send(self.registry, BIND,
                   struct.pack("=I", name) + string(interface) + struct.pack("=II", version, new))
        return new

    def _new_id(self):
        new, self.next_id = self.next_id, self.next_id + 1
        return new

    def _send(self, target, opcode, arguments):
        size = 8 + len(arguments)
        self.connection.sendall(struct.pack("=II", target, size << 16 | opcode) + arguments)

    def round_trip(self):
        """wl_display.sync, then the events until its callback is done: the compositor has
        handled every request before it."""
        callback = self._new_id()
        self.callbacks[callback] = False
        self._send(DISPLAY, SYNC, struct.pack("=I", callback))
        while not self.callbacks[callback]:
            self._read_event()
        del self.callbacks[callback]

    def _read_event(self):
        while len(self.received) < 8 or len(self.received) < self._size():
            chunk = self.connection.recv(4096)
            if not chunk:
                raise WaylandError("the compositor closed the connection")
            self.received += chunk
        size = self._size()
        target, word = struct.unpack_from("=II", self.received)
        body, self.received = self.received[8:size], self.received[size:]
        opcode = word & 0xFFFF
        if target == DISPLAY and opcode == ERROR:
            failed, code = struct.unpack_from("=II", body)
            length, = struct.unpack_from("=I", body, 8)
            message = body[12 : 12 + length - 1].decode(errors="replace")
            raise WaylandError(f"object {failed}, error {code}: {message}")
        if target == self.registry and opcode == GLOBAL:
            name, length = struct.unpack_from("=II", body)
            interface = body[8 : 8 + length - 1].decode()
            version, = struct.unpack_from("=I", body, 8 + length + (-length % 4))
            self.globals[interface] = (name, version)
        elif target in self.callbacks and opcode == DONE:
            self.callbacks[target] = True

    def _size(self):
        return struct.unpack_from("=I", self.received, 4)[0] >> 16
