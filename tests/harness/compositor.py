"""A private headless Wayland compositor: sway on wlroots' headless back end, drawing in memory,
in a runtime folder of its own, so no other run's clients or sockets meet it. sway refuses to
run as root, so root runs it in a user namespace of its own as an ordinary user; its socket stays
usable from outside. That user is named by a user database of the harness's own, seen only in
the namespace: XWayland lets in its own user by name, and a machine (a container, a CI image) may
have no user of that id."""

import glob
import json
import os
import subprocess
import time

from harness.screen import Screen

PAUSE = 0.05
OUTPUT = "HEADLESS-1"
USER = "zunk-e2e"  # sway's user where root starts it


class Sway:
    """sway with one headless output of width x height pixels at scale (2: a HiDPI output of half
    as many logical pixels each way) over a background of one colour; with xwayland, an X server
    for X clients too, whose display sway chooses."""

    def __init__(self, root, width, height, background="#336699", xwayland=False, scale=1):
        self.width, self.height = width, height
        self.runtime = os.path.join(root, "compositor")
        os.mkdir(self.runtime, 0o700)
        self.config = os.path.join(root, "sway.config")
        self.passwd = os.path.join(root, "passwd")
        self.display_file = os.path.join(root, "x-display") if xwayland else None
        with open(self.config, "w") as config:
            config.write(f"output {OUTPUT} resolution {width}x{height} position 0 0 "
                         f"scale {scale} bg {background} solid_color\n"
                         f"default_border none\nxwayland {'enable' if xwayland else 'disable'}\n")
            if xwayland:
                # sway names the display it took to its children alone.
                config.write(f"exec echo \"$DISPLAY\" > {self.display_file}\n")
        self.process = self.keyboard = None
        self.socket = None
        self.display = None

    def start(self, seconds=30):
        """The path of the compositor's socket, which a client takes for WAYLAND_DISPLAY."""
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "XDG_RUNTIME_DIR": self.runtime,
               "WLR_BACKENDS": "headless", "WLR_LIBINPUT_NO_DEVICES": "1",
               "WLR_RENDERER": "pixman"}
        self.process = subprocess.Popen([*self._as_a_user(), "sway", "-c", self.config], env=env,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline and self.process.poll() is None:
            sockets = [path for path in glob.glob(os.path.join(self.runtime, "wayland-*"))
                       if not path.endswith(".lock")]
            ipc = glob.glob(os.path.join(self.runtime, "sway-ipc.*.sock"))
            if sockets and ipc and (self.display_file is None or self._x_display()):
                self.socket, self.ipc = sockets[0], ipc[0]
                self._hold_a_keyboard()
                return self.socket
            time.sleep(PAUSE)
        self.stop()
        raise RuntimeError("sway did not start")

    def _hold_a_keyboard(self):
        """A virtual keyboard for the compositor's whole life: wtype waiting on, a long while.
        The headless seat has no keyboard of its own, so each key's wtype would give it one and
        take it away again, and a Qt client that sees the seat lose its keyboard takes its windows
        for inactive, and no more shows the focus."""
        self.keyboard = subprocess.Popen(["wtype", "-s", str(10 ** 9)], env=self._env(),
                                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def _as_a_user(self):
        """What runs sway as user 1000 when root starts it: a namespace mapped to root, in which
        the harness's user database is mounted, then one within it that maps root to 1000."""
        if os.geteuid() != 0:
            return []
        with open(self.passwd, "w") as file:
            file.write("root:x:0:0:root:/root:/bin/sh\n"
                       f"{USER}:x:1000:1000:{USER}:/nonexistent:/usr/sbin/nologin\n")
        return ["unshare", "--user", "--map-root-user", "--mount", "sh", "-c",
                'mount --bind "$0" /etc/passwd && exec "$@"', self.passwd,
                "unshare", "--user", "--map-user=1000", "--map-group=1000"]

    def _x_display(self):
        try:
            with open(self.display_file) as file:
                text = file.read()
        except FileNotFoundError:
            return False
        if text.endswith("\n") and text.startswith(":"):
            self.display = text.strip()
        return self.display is not None

    def stop(self):
        if self.keyboard is not None:
            self.keyboard.kill()
            self.keyboard.wait()
        if self.process is not None and self.process.poll() is None:
            self.process.terminate()
            self.process.wait(timeout=10)

    def client_env(self):
        return {"WAYLAND_DISPLAY": self.socket}

    def screenshot(self, output=OUTPUT):
        """The output as grim takes it, pixel for pixel."""
        ppm = subprocess.run(["grim", "-o", output, "-t", "ppm", "-"], env=self._env(),
                             capture_output=True, check=True).stdout
        # "P6\n<width> <height>\n255\n", then the pixels
        magic, size, _, pixels = ppm.split(b"\n", 3)
        if magic != b"P6" or size.split() != [str(self.width).encode(), str(self.height).encode()]:
            raise RuntimeError(f"grim took no {self.width}x{self.height} picture")
        return Screen(self.width, self.height, pixels)

    def key(self, name):
        """A key press and release by a virtual keyboard, with the modifiers it names first
        ("shift+Tab") held down, to the window with the focus; the keyboard appears only when
        wtype connects, so it waits before it presses."""
        *modifiers, key = name.split("+")
        held = [word for modifier in modifiers for word in ("-M", modifier)]
        let_go = [word for modifier in reversed(modifiers) for word in ("-m", modifier)]
        subprocess.run(["wtype", "-s", "300", *held, "-k", key, *let_go], env=self._env(),
                       check=True)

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

    def show_picture(self, png):
        """The PNG, of the output's size, as the background, pixel for pixel."""
        self.command(f"output {OUTPUT} bg {png} center #000000")

    def add_output(self):
        """A second headless output of the same size, right of the first, with the focus; its
        name is returned."""
        self.command("create_output")
        self.command(f"output HEADLESS-2 resolution {self.width}x{self.height} "
                     f"position {self.width} 0 bg #993366 solid_color")
        self.command("focus output HEADLESS-2")
        return "HEADLESS-2"

    def command(self, command):
        subprocess.run(["swaymsg", "-s", self.ipc, command], capture_output=True, check=True)

    def close_window(self, con_id):
        """What a user's close of the window with that id in the tree does: the compositor asks
        it to close."""
        subprocess.run(["swaymsg", "-s", self.ipc, f"[con_id={con_id}]", "kill"],
                       capture_output=True, check=True)

    def _env(self):
        return {"PATH": os.environ.get("PATH", "/usr/bin:/bin"),
                "XDG_RUNTIME_DIR": self.runtime, "WAYLAND_DISPLAY": self.socket}
