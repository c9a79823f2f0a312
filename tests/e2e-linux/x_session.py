"""The native zunk on the harness's private X server with no window manager, at the given dots
per inch, and a home, configuration and runtime folder of its own, so that the settings and the
single-copy lock of the user's own zunk, or of a copy running elsewhere, are never touched.
Programs are found by the processes the session started and windows by those processes' ids."""

import os
import shutil
import subprocess

from harness.desktop import pattern, pattern_rows
from harness.session import Session


class XSession(Session):
    """Xvfb of the given size at the given dots per inch, and of the given bits a pixel with the
    given further Xvfb arguments if any; the programs it started and the server stop with the
    session, and its folders go."""

    at_once = 5  # seconds in which a start that ends at once has ended

    def __init__(self, program, width, height, dpi=96, depth=24, xvfb_arguments=()):
        env = {name: value for name, value in os.environ.items()
               if not name.startswith(("WAYLAND_", "QT_"))}
        super().__init__(width, height, depth, xvfb_arguments, env)
        self.program, self.dpi = program, dpi
        self.config = os.path.join(self.root, "config")
        runtime = os.path.join(self.root, "runtime")
        os.mkdir(runtime, 0o700)
        self.env.update(HOME=os.path.join(self.root, "home"), XDG_CONFIG_HOME=self.config,
                        XDG_RUNTIME_DIR=runtime, QT_QPA_PLATFORM="xcb",
                        QT_LOGGING_RULES="zunk.sound.debug=true")

    def prepare(self):
        self.set_xft_dpi(self.dpi)

    def set_xft_dpi(self, dpi):
        """The X server's Xft.dpi resource, which Qt takes for the screen's logical dots per
        inch."""
        subprocess.run(["xrdb", "-nocpp", "-merge"], input=f"Xft.dpi: {dpi}\n", text=True,
                       env=self.env, check=True)

    def settings_path(self):
        return os.path.join(self.config, "zunk", "ZUNK.ini")

    def paint_desktop(self):
        """The test desktop as the root window's background, which stays when the painter ends."""
        png = os.path.join(self.root, "desktop.png")
        raw = b"".join(pattern_rows(self.width, self.height))
        subprocess.run(["convert", "-size", f"{self.width}x{self.height}", "-depth", "8", "rgb:-",
                        png], input=raw, check=True)
        # display's exit status says nothing here: the screen does.
        subprocess.run(["display", "-window", "root", png], env=self.env,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.wait_for(lambda: self.screenshot().pixel(300, 300) == pattern(300, 300), 10,
                      "the desktop pattern was not painted")

    def start(self, *arguments, env=None, cwd=None, user=None, preexec_fn=None):
        """zunk with the arguments, in the session's environment or the given one, in the folder
        cwd if given, as the user id user if given; its standard error goes to a file of its own
        (log()). preexec_fn runs in the child before zunk starts."""
        log = open(os.path.join(self.root, f"stderr-{len(self.programs)}.txt"), "w")
        as_user = {} if user is None else dict(user=user, group=user, extra_groups=[])
        process = self.launch([self.program_for(user), *arguments], env=env, stderr=log, cwd=cwd,
                              preexec_fn=preexec_fn, **as_user)
        log.close()
        process.log = log.name
        return process

    def program_for(self, user):
        """The program, or for another user a copy of it in the session's folder, which that user
        can reach wherever the build lies (root's home, say, is root's alone)."""
        if user is None:
            return self.program
        folder = os.path.join(self.root, "for-others")
        copy = os.path.join(folder, os.path.basename(self.program))
        if not os.path.exists(copy):
            os.makedirs(folder, exist_ok=True)
            shutil.copy2(self.program, copy)
            for path in (self.root, folder):
                os.chmod(path, os.stat(path).st_mode | 0o111)
            os.chmod(copy, 0o755)
        return copy

    # What the shared scenarios ask of a port.

    def zunk(self, *arguments):
        return self.start(*arguments)

    def show_desktop(self):
        self.paint_desktop()

    def shown_windows(self, process):
        return self.windows(process)

    @staticmethod
    def gone(process):
        return process.poll() is not None

    def take_keyboard(self, window):
        """Qt's dialog takes the keyboard's focus itself."""

    @staticmethod
    def button_text_area(box):
        """Where a button's caption lies, within its border."""
        left, top, width, height = box
        return left + 10, top + 4, width - 20, height - 8

    def use_close_box(self, window):
        self.close(window)

    def sounds(self, process):
        """The sound files the program asked for so far, in order, from its log."""
        prefix = "zunk.sound: "
        return [line[len(prefix):] for line in self.log(process).splitlines()
                if line.startswith(prefix)]

    def complaints(self, process):
        """What the program said on standard error besides the sounds it logged, a line each."""
        return [line for line in self.log(process).splitlines()
                if not line.startswith("zunk.sound: ")]

    def sound_file(self, name):
        """A sound's file beside the program, where the build tree puts them."""
        return os.path.join(os.path.dirname(os.path.abspath(self.program)), name)

    def idle(self):
        """No copy the session started runs."""
        return all(process.poll() is not None for process in self.programs)

    def before_a_key_to_the_play_window(self):
        """Wherever the focus went, the play window holds the keyboard."""
        self.drop_focus()

    @staticmethod
    def log(process):
        with open(process.log) as file:
            return file.read()

    def windows(self, process):
        """The shown top-level windows of one of this session's processes: the root's children,
        as no window manager runs (a picture box is a window of its own, below its form's)."""
        return self.search("--maxdepth", "1", "--pid", str(process.pid))

    def wait_window(self, process, seconds=30):
        self.wait_for(lambda: self.windows(process), seconds, "no window appeared")
        return self.windows(process)[0]
