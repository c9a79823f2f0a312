"""The native zunk under one of the harness's private headless desktops (GNOME Shell, KWin), on
Qt's Wayland platform or, with xwayland, as an X client of the desktop's XWayland, with a home,
configuration and runtime folder of its own, on the desktop's session bus. A desktop names no
client's windows to a test, so what shows is told from screenshots."""

import os
import shutil
import subprocess
import tempfile

from harness.other_window import OtherWindow
from harness.session import wait_for


class DesktopSession:
    """The desktop that shell(root) makes, which starts, stops, shows its programs' environment
    (client_env, x_client_env), takes screenshots and presses keys; the programs the session
    started and the desktop stop with the session, and its folders go."""

    at_once = 5  # seconds in which a start that ends at once has ended
    wait_for = staticmethod(wait_for)

    def __init__(self, program, width, height, shell, xwayland=False):
        self.program, self.width, self.height = program, width, height
        self.xwayland = xwayland
        self.root = tempfile.mkdtemp(prefix="zunk-e2e-desktop-")
        self.shell = shell(self.root)
        runtime = os.path.join(self.root, "runtime")
        os.mkdir(runtime, 0o700)
        self.env = {name: value for name, value in os.environ.items()
                    if not name.startswith(("WAYLAND_", "QT_", "DISPLAY", "DBUS_", "XDG_"))}
        self.env.update(HOME=os.path.join(self.root, "home"),
                        XDG_CONFIG_HOME=os.path.join(self.root, "config"),
                        XDG_RUNTIME_DIR=runtime, QT_QPA_PLATFORM="wayland")
        self.programs = []

    def __enter__(self):
        try:
            self.shell.start()
            self.env.update(self.shell.client_env())
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def __exit__(self, *exc):
        for program in self.programs:
            if program.poll() is None:
                program.kill()
                program.wait()
        self.shell.stop()
        shutil.rmtree(self.root, ignore_errors=True)

    def zunk(self, *arguments):
        """zunk with the arguments; its standard error goes to a file of its own (log())."""
        env = self.env
        if self.xwayland:
            env = {name: value for name, value in env.items() if name != "WAYLAND_DISPLAY"}
            env.update(self.shell.x_client_env(), QT_QPA_PLATFORM="xcb")
        log = open(os.path.join(self.root, f"stderr-{len(self.programs)}.txt"), "w")
        process = subprocess.Popen([self.program, *arguments], env=env,
                                   stdout=subprocess.DEVNULL, stderr=log)
        log.close()
        process.log = log.name
        self.programs.append(process)
        return process

    @staticmethod
    def log(process):
        with open(process.log) as file:
            return file.read()

    def screenshot(self, png=None):
        screen = self.shell.screenshot()
        if png:
            screen.save(png)
        return screen

    def key(self, name):
        self.shell.key(name)

    def other_window(self):
        """Another program's window, on the desktop's Wayland (see harness/other_window.py)."""
        return OtherWindow(dict(self.env, GDK_BACKEND="wayland"))
