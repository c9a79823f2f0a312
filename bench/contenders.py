"""The programs the side-by-side benchmark runs, one at a time on one X server or each on a
headless Wayland compositor of its own: how each starts, which processes are its own and which
the display server's, and how it ends."""

import os
import shutil
import signal
import subprocess
import tempfile
import time

from harness.compositor import Sway
from harness.gnome import GnomeShell
from harness.portal import SYSTEM_PYTHON
import proc_stats
from report import Shown

WINDOW_SECONDS = 60
POLL = 0.005  # between two looks for the window, each of which takes a while of its own


def wait_shown(started, shown, label):
    """How long after started (time.monotonic()) the window showed: the middle between the start
    of the last look that missed it and the end of the one that saw it, give or take half of
    that."""
    missed = started
    while True:
        looked = time.monotonic()
        if shown():
            seen = time.monotonic()
            return Shown(seconds=(missed + seen) / 2 - started, within=(seen - missed) / 2)
        if looked - started > WINDOW_SECONDS:
            raise RuntimeError(f"{label}: no window appeared")
        missed = looked
        time.sleep(POLL)


class Stage:
    """What every contender shares: the X server and the Wine prefix, a WineSession."""

    def __init__(self, session):
        self.session = session
        # Programs outside Wine get no Wine prefix, so that none of them counts as Wine's.
        self.x_env = {k: v for k, v in session.env.items() if k != "WINEPREFIX"}

    def windows(self, pid):
        """The shown X windows a process made (_NET_WM_PID, which Wine and Qt both set)."""
        return self.session.search("--pid", str(pid))

    def wait_window(self, started, pid, label):
        return wait_shown(started, lambda: self.windows(pid), label)

    def end_with_key(self, pid, process):
        """Any key ends each of the windowed contenders, as a user would end the saver."""
        windows = self.windows(pid)
        if windows:
            self.session.key(windows[0], "space")
        try:
            process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()
            raise RuntimeError(f"{process.args[-1]} did not end on a key") from None


class Contender:
    def __init__(self, label, path, arguments=()):
        self.label, self.path, self.arguments = label, path, list(arguments)

    def missing(self):
        """Why it cannot run here, or None."""
        if self.path is None:
            return "no program given"
        if not os.path.exists(self.path):
            return f"{self.path} not found"
        return None

    def server(self, stage):
        """The display server's processes while it runs: the stage's X server."""
        return {stage.session.server.process.pid}

    def screenshot(self, stage, png):
        stage.session.screenshot(png)


class WineProgram(Contender):
    """A Windows program under Wine. Its processes are all of the session's Wine prefix: the
    program, wineserver and the helpers Wine starts for it."""

    def start(self, stage):
        started = time.monotonic()
        process = stage.session.start(self.path, *self.arguments)
        shown = stage.wait_window(started, process.pid, self.label)
        # Wine's launchers exec one another, so the pid ends up the program's own.
        if proc_stats.command_name(process.pid) != os.path.basename(self.path)[:15]:
            raise RuntimeError(f"{self.label}: process {process.pid} is not the program")
        return process, shown

    def processes(self, stage, process):
        return proc_stats.with_environment(f"WINEPREFIX={stage.session.prefix}")

    def end(self, stage, process):
        stage.end_with_key(process.pid, process)
        # Every process of the prefix goes before the next contender starts.
        subprocess.run(["wineserver", "-w"], env=stage.session.env, timeout=120)


class XProgram(Contender):
    """A program of the X server's own: its processes are the one started and its descendants.
    env: what it has in its environment beyond the X server's display; windowed: it shows a
    window and ends on a key, else it is stopped by a signal."""

    def __init__(self, label, path, arguments=(), env=None, windowed=True):
        super().__init__(label, path, arguments)
        self.env, self.windowed = env or {}, windowed

    def start(self, stage):
        env = dict(stage.x_env, **self.env)
        started = time.monotonic()
        process = subprocess.Popen([self.path, *self.arguments], env=env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if not self.windowed:
            return process, None
        try:
            return process, stage.wait_window(started, process.pid, self.label)
        except BaseException:
            process.kill()
            process.wait()
            raise

    def processes(self, stage, process):
        return proc_stats.tree(process.pid)

    def end(self, stage, process):
        if self.windowed:
            stage.end_with_key(process.pid, process)
            return
        family = proc_stats.tree(process.pid)
        for pid in family:
            try:
                os.kill(pid, signal.SIGTERM)
            except ProcessLookupError:
                continue
        try:
            process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


class WaylandProgram(Contender):
    """A program on Qt's Wayland platform, on a headless sway of the X server's size started for
    each run: its processes are the one started and its descendants, the display server's are
    sway and its children (swaybg, which draws the background). env: what it has in its
    environment beyond the compositor's socket."""

    TOOLS = ("sway", "swaymsg", "swaybg", "wtype", "grim")
    COMPOSITOR = Sway

    def __init__(self, label, path, arguments=(), env=None):
        super().__init__(label, path, arguments)
        self.env = env or {}
        self.compositor = self.folder = self.bare = None

    def missing(self):
        absent = [tool for tool in self.TOOLS if shutil.which(tool) is None]
        if absent:
            return f"{' '.join(absent)} not found"
        return super().missing()

    def start(self, stage):
        self.folder = tempfile.mkdtemp(prefix="zunk-bench-wayland-")
        self.compositor = self.COMPOSITOR(self.folder, stage.session.width, stage.session.height)
        try:
            self.compositor.start()
            self.bare = self.look()
            env = {k: v for k, v in stage.x_env.items() if k != "DISPLAY"}
            env.update(self.env, QT_QPA_PLATFORM="wayland", **self.compositor.client_env())
            started = time.monotonic()
            process = subprocess.Popen([self.path, *self.arguments], env=env,
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        except BaseException:
            self._stop_compositor()
            raise
        try:
            return process, wait_shown(started, lambda: self.shown(process), self.label)
        except BaseException:
            process.kill()
            process.wait()
            self._stop_compositor()
            raise

    def look(self):
        """What the compositor shows before the program starts, as shown() compares it."""
        return None

    def shown(self, process):
        """sway has a client's window in its tree once the window has its first picture."""
        return bool(self.compositor.windows(process.pid))

    def processes(self, stage, process):
        return proc_stats.tree(process.pid)

    def server(self, stage):
        return proc_stats.tree(self.compositor.process.pid)

    def screenshot(self, stage, png):
        self.compositor.screenshot().save(png)

    def end(self, stage, process):
        try:
            self.compositor.key("space")
            process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()
            raise RuntimeError(f"{self.label} did not end on a key") from None
        finally:
            self._stop_compositor()

    def _stop_compositor(self):
        self.compositor.stop()
        shutil.rmtree(self.folder, ignore_errors=True)


class GnomeProgram(WaylandProgram):
    """A program on Qt's Wayland platform on a headless GNOME Shell of the X server's size started
    for each run; the display server's processes are the shell and its children. The shell names
    no client's window, so the window is there once a patch of the screen's middle, away from the
    top bar and its clock, shows other than the bare desktop."""

    TOOLS = ("gnome-shell",)
    COMPOSITOR = GnomeShell
    PATCH = 16  # pixels each way
    PROBE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "gnome_probe.py")

    def __init__(self, label, path, arguments=(), env=None):
        super().__init__(label, path, arguments, env)
        self.probe = self.shots = None

    def look(self):
        if self.probe is None:
            self.shots = os.path.join(self.folder, "probe")
            os.mkdir(self.shots)
            os.chmod(self.shots, 0o777)  # the shell writes them as its own user
            self.probe = subprocess.Popen([SYSTEM_PYTHON, self.PROBE], env=self.compositor.env,
                                          stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
            if self.probe.stdout.readline().strip() != "ready":
                raise RuntimeError("the shell's screenshots cannot be had")
        png = os.path.join(self.shots, "patch.png")
        x, y = (self.compositor.width - self.PATCH) // 2, (self.compositor.height - self.PATCH) // 2
        self.probe.stdin.write(f"area {x} {y} {self.PATCH} {self.PATCH} {png}\n")
        self.probe.stdin.flush()
        answer = self.probe.stdout.readline().strip()
        if answer != "ok":
            raise RuntimeError(f"no patch of the screen: {answer or 'no answer'}")
        with open(png, "rb") as file:
            return file.read()

    def shown(self, process):
        # The shell writes the same pixels as the same file.
        return self.look() != self.bare

    def _stop_compositor(self):
        try:
            if self.probe is not None:
                self.probe.stdin.close()
                try:
                    self.probe.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    self.probe.kill()
                    self.probe.wait()
                self.probe.stdout.close()
        finally:
            self.probe = None
            super()._stop_compositor()
