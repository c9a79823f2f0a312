"""Another program's window that wants the keyboard (key_logger.py), in a session's
environment: it tells when the desktop made it the active window and which keys it was given.
It ends with the block that opened it."""

import os
import queue
import subprocess
import threading

from harness.portal import SYSTEM_PYTHON
from harness.session import wait_for

LOGGER = os.path.join(os.path.dirname(__file__), "key_logger.py")


class OtherWindow:
    def __init__(self, env):
        self.env = dict(env, NO_AT_BRIDGE="1")
        self.process = None
        self.lines = queue.Queue()
        self.seen = []

    def __enter__(self):
        self.process = subprocess.Popen([SYSTEM_PYTHON, LOGGER], env=self.env,
                                        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                        text=True)
        threading.Thread(target=self._read, daemon=True).start()
        return self

    def __exit__(self, *exc):
        self.process.kill()
        self.process.wait()

    def _read(self):
        for line in self.process.stdout:
            self.lines.put(line.strip())

    def _take(self):
        while not self.lines.empty():
            self.seen.append(self.lines.get())
        return self.seen

    def wait_shown(self, seconds=20):
        wait_for(lambda: "shown" in self._take(), seconds, "the other window never showed")

    def wait_active(self, seconds=20):
        wait_for(lambda: "active" in self._take(), seconds, "the other window never became active")

    def keys(self):
        """The keys it was given so far."""
        return [line for line in self._take() if line not in ("shown", "active")]
