"""A private Xvfb. The server picks a free display number itself (-displayfd) and names it once
it listens, so no other run on the machine can answer in its place."""

import os
import select
import subprocess
import time


class XServer:
    """Xvfb with one screen of width x height and depth bits a pixel; arguments go to Xvfb as
    well ("-extension", "MIT-SHM")."""

    def __init__(self, width, height, depth=24, arguments=()):
        self.width, self.height, self.depth, self.arguments = width, height, depth, arguments
        self.display = None
        self.process = None

    def start(self, seconds=30):
        ready, announce = os.pipe()
        try:
            # -noreset: the server must outlive each program's last connection.
            self.process = subprocess.Popen(
                ["Xvfb", "-displayfd", str(announce), "-screen", "0",
                 f"{self.width}x{self.height}x{self.depth}", "-noreset", "-nolisten", "tcp",
                 *self.arguments],
                pass_fds=(announce,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            os.close(announce)
            announce = None
            self.display = ":" + self._read_number(ready, seconds)
        except BaseException:
            self.stop()
            raise
        finally:
            if announce is not None:
                os.close(announce)
            os.close(ready)
        return self.display

    def _read_number(self, ready, seconds):
        """The number Xvfb writes once it accepts connections; end of file means it gave up."""
        text, deadline = b"", time.monotonic() + seconds
        while not text.endswith(b"\n"):
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([ready], [], [], left)[0]:
                raise RuntimeError("Xvfb named no display in time")
            chunk = os.read(ready, 16)
            if not chunk:
                raise RuntimeError("Xvfb ended without naming a display")
            text += chunk
        return text.decode().strip()

    def stop(self):
        if self.process is not None and self.process.poll() is None:
            self.process.terminate()
            self.process.wait(timeout=10)


def display_taken(number):
    """A lock file, a socket file or an abstract socket (shared even across chroots) of :number."""
    if os.path.exists(f"/tmp/.X{number}-lock") or os.path.exists(f"/tmp/.X11-unix/X{number}"):
        return True
    try:
        with open("/proc/net/unix") as sockets:
            return f"@/tmp/.X11-unix/X{number}\n" in sockets.read()
    except OSError:
        return False
