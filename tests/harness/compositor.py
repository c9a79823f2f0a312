"""A private headless Wayland compositor: sway on wlroots' headless back end, drawing in memory,
in a runtime folder of its own, so no other run's clients or sockets meet it. sway refuses to
run as root, so root runs it in a user namespace of its own as an ordinary user; its socket stays
usable from outside."""

import glob
import json
import os
import subprocess
import time

from harness.screen import Screen

PAUSE = 0.05


class Sway:
    """sway with one headless output of width x height over a background of one colour."""

    def __init__(self, root, width, height, background="#336699"):
        self.width, self.height = width, height
        self.runtime = os.path.join(root, "compositor")
        os.mkdir(self.runtime, 0o700)
        self.config = os.path.join(root, "sway.config")
        with open(self.config, "w") as config:
            config.write(f"output HEADLESS-1 resolution {width}x{height} position 0 0 "
                         f"bg {background} solid_color\n"
                         "default_border none\nxwayland disable\n")
        self.process = None
        self.socket = None

    def start(self, seconds=30):
        """The path of the compositor's socket, which a client takes for WAYLAND_DISPLAY."""
        namespace = (["unshare", "--user", "--map-user=1000", "--map-group=1000"]
                     if os.geteuid() == 0 else [])
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "XDG_RUNTIME_DIR": self.runtime,
               "WLR_BACKENDS": "headless", "WLR_LIBINPUT_NO_DEVICES": "1",
               "WLR_RENDERER": "pixman"}
        self.process = subprocess.Popen([*namespace, "sway", "-c", self.config], env=env,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline and self.process.poll() is None:
            sockets = [path for path in glob.glob(os.path.join(self.runtime, "wayland-*"))
                       if not path.endswith(".lock")]
            ipc = glob.glob(os.path.join(self.runtime, "sway-ipc.*.sock"))
            if sockets and ipc:
                self.socket, self.ipc = sockets[0], ipc[0]
                return self.socket
            time.sleep(PAUSE)
        self.stop()
        raise RuntimeError("sway did not start")

    def stop(self):
        if self.process is not None and self.process.poll() is None:
            self.process.terminate()
            self.process.wait(timeout=10)

    def client_env(self):
        return {"WAYLAND_DISPLAY": self.socket}

    def screenshot(self):
        """The output as grim takes it, pixel for pixel."""
        ppm = subprocess.run(["grim", "-t", "ppm", "-"], env=self._env(), capture_output=True,
                             check=True).stdout
        # "P6\n<width> <height>\n255\n", then the pixels
        magic, size, _, pixels = ppm.split(b"\n", 3)
        if magic != b"P6" or size.split() != [str(self.width).encode(), str(self.height).encode()]:
            raise RuntimeError(f"grim took no {self.width}x{self.height} picture")
        return Screen(self.width, self.height, pixels)

    def key(self, name):
        """A key press and release by a virtual keyboard, to the window with the focus; the
        keyboard appears only when wtype connects, so it waits before it presses."""
        subprocess.run(["wtype", "-s", "300", "-k", name], env=self._env(), check=True)

    def windows(self, pid):
        """The windows of the process as the compositor's tree has them."""
        tree = json.loads(subprocess.run(["swaymsg", "-s", self.ipc, "-r", "-t", "get_tree"],
                                         capture_output=True, text=True, check=True).stdout)
        found, nodes = [], [tree]
        while nodes:
            node = nodes.pop()
            if node.get("pid") == pid:
                found.append(node)
            nodes += node.get("nodes", []) + node.get("floating_nodes", [])
        return found

    def close(self, pid):
        """What a user's close of the process's window does: the compositor asks it to close."""
        subprocess.run(["swaymsg", "-s", self.ipc, f"[pid={pid}]", "kill"],
                       capture_output=True, check=True)

    def _env(self):
        return {"PATH": os.environ.get("PATH", "/usr/bin:/bin"),
                "XDG_RUNTIME_DIR": self.runtime, "WAYLAND_DISPLAY": self.socket}
