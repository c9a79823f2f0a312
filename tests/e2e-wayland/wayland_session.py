"""The native zunk on Qt's Wayland platform under the harness's private headless compositor,
with a home, configuration and runtime folder of its own. Programs are found by the processes
the session started, windows by those processes' ids in the compositor's tree."""

import os
import shutil
import subprocess
import tempfile

from harness.compositor import Sway
from harness.session import wait_for


class WaylandSession:
    """sway of the given size; the programs it started and the compositor stop with the session,
    and its folders go."""

    at_once = 5  # seconds in which a start that ends at once has ended

    def __init__(self, program, width, height):
        self.program, self.width, self.height = program, width, height
        self.root = tempfile.mkdtemp(prefix="zunk-e2e-wayland-")
        self.compositor = Sway(self.root, width, height)
        runtime = os.path.join(self.root, "runtime")
        os.mkdir(runtime, 0o700)
        self.env = {name: value for name, value in os.environ.items()
                    if not name.startswith(("WAYLAND_", "QT_", "DISPLAY"))}
        self.env.update(HOME=os.path.join(self.root, "home"),
                        XDG_CONFIG_HOME=os.path.join(self.root, "config"),
                        XDG_RUNTIME_DIR=runtime, QT_QPA_PLATFORM="wayland")
        self.programs = []

    def __enter__(self):
        try:
            self.compositor.start()
            self.env.update(self.compositor.client_env())
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def __exit__(self, *exc):
        self.end_programs()
        self.compositor.stop()
        shutil.rmtree(self.root, ignore_errors=True)

    def start(self, *arguments, program=None, env=None):
        """zunk, or another program, with the arguments, in the session's environment or the
        given one; its standard error goes to a file of its own (log())."""
        log = open(os.path.join(self.root, f"stderr-{len(self.programs)}.txt"), "w")
        process = subprocess.Popen([program or self.program, *arguments], env=env or self.env,
                                   stdout=subprocess.DEVNULL, stderr=log)
        log.close()
        process.log = log.name
        self.programs.append(process)
        return process

    @staticmethod
    def log(process):
        with open(process.log) as file:
            return file.read()

    def end_programs(self):
        for program in self.programs:
            if program.poll() is None:
                program.kill()
                program.wait()

    def windows(self, process):
        return self.compositor.windows(process.pid)

    def wait_window(self, process, seconds=30):
        wait_for(lambda: self.windows(process), seconds, "no window appeared")
        return self.windows(process)[0]

    def screenshot(self, png=None):
        screen = self.compositor.screenshot()
        if png:
            screen.save(png)
        return screen

    def key(self, name):
        self.compositor.key(name)
