"""A session: a display server of its own, a folder of its own, the environment its programs run
in and the processes it started, which it alone ends (by their ids) when it stops.

Session is the one interface the scenarios (tests/scenarios/) run on: every name a scenario uses
is here, with what it means. Each server's session (XSession and WineSession on Xvfb,
WaylandSession on sway, GnomeSession and KWinSession through DesktopSession) implements it;
what a server cannot do raises NotImplementedError, and no scenario that needs it runs there."""

import os
import shutil
import subprocess
import tempfile
import time

PAUSE = 0.05  # between two looks at something the test waits for
KEY_PAUSE = 0.1  # a user's pause between two keys


def wait_for(condition, seconds, failure):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if condition():
            return
        time.sleep(PAUSE)
    raise AssertionError(failure)


def need(*tools):
    missing = [tool for tool in tools if shutil.which(tool) is None]
    if missing:
        raise SystemExit(f"missing tools: {' '.join(missing)}")


def _cannot(session, what):
    raise NotImplementedError(f"{type(session).__name__} cannot {what}")


class Session:
    """The session's folder (root), its programs' environment (env) and what it started
    (programs); a subclass starts its server in begin() and stops it in finish(). Everything the
    session started stops with it, and its folder goes."""

    at_once = 5  # Seconds in which a start that ends at once has ended.
    places_windows = False  # Whether a window shows where the program put it (no window manager).
    wait_for = staticmethod(wait_for)  # Until condition() holds, within seconds, else failure.

    def __init__(self, width, height, env, prefix="zunk-e2e-"):
        self.width, self.height = width, height
        self.root = tempfile.mkdtemp(prefix=prefix)
        self.env = dict(env)
        self.programs = []

    def __enter__(self):
        try:
            self.begin()
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def __exit__(self, *exc):
        self.end_programs()
        self.finish()
        shutil.rmtree(self.root, ignore_errors=True)

    def begin(self):
        """Starts the server and whatever the suite sets up on it before the first program."""

    def finish(self):
        """Stops what begin() started; it may have started only part of it."""

    def launch(self, command, env=None, stderr=None, **options):
        """Starts the command in the session's environment or the given one, its standard error
        to stderr if given, else to a file of its own (log()); it ends with the session."""
        log = None
        if stderr is None:
            log = stderr = open(os.path.join(self.root, f"stderr-{len(self.programs)}.txt"), "w")
        try:
            process = subprocess.Popen(command, env=env or self.env, stdout=subprocess.DEVNULL,
                                       stderr=stderr, **options)
        finally:
            if log:
                log.close()
        process.log = log and log.name
        self.programs.append(process)
        return process

    @staticmethod
    def log(process):
        """What the process wrote on standard error so far."""
        with open(process.log) as file:
            return file.read()

    # What a scenario asks of a session.

    def end_programs(self):
        """Kills what this session started and still runs, so that a failed test leaves no copy
        behind for the next."""
        for program in self.programs:
            if program.poll() is None:
                program.kill()
                program.wait()

    def zunk(self, *arguments):
        """Starts the port's program with the command line; returns its process."""
        _cannot(self, "start zunk")

    def settings_path(self):
        """The settings file the program reads and writes."""
        _cannot(self, "tell where the settings live")

    def show_desktop(self):
        """The test desktop (harness/desktop.py) on the whole screen, under any window."""
        _cannot(self, "show the test desktop")

    def shown_windows(self, process):
        """The process's windows on the screen, as ids geometry() takes."""
        _cannot(self, "find windows")

    def geometry(self, window):
        """(left, top, width, height) of the window's inner area on the screen, in pixels."""
        _cannot(self, "tell where a window is")

    def gone(self, process):
        """Whether the process has ended and taken its windows with it."""
        return process.poll() is not None

    def idle(self):
        """Whether no copy of the program the session started runs."""
        return all(process.poll() is not None for process in self.programs)

    def screenshot(self, png=None):
        """The screen as a user sees it (harness/screen.py), saved as png if given."""
        _cannot(self, "take a screenshot")

    def keys(self, *names):
        """Presses and releases the keys in turn, with a user's pause between two, to whichever
        window has the keyboard: X keysyms' names, with modifiers before a "+" ("shift+Tab")."""
        for at, name in enumerate(names):
            if at:
                time.sleep(KEY_PAUSE)
            self.press_key(name)

    def press_key(self, name):
        """One key of keys(), the server's own way."""
        _cannot(self, "press a key")

    def take_keyboard(self, window):
        """Returns once keys go to the window, which the program has just shown."""
        _cannot(self, "give a window the keys")

    def use_close_box(self, window):
        """What a user's close of the window does, through the window manager or compositor."""
        _cannot(self, "close a window")

    def click(self, spot):
        """A click of the left button at spot (x, y) on the screen."""
        _cannot(self, "click")

    def move_pointer(self, spot):
        """The pointer to spot (x, y) on the screen."""
        _cannot(self, "move the pointer")

    def press(self, button):
        """The mouse button ("left", "middle", "right") down where the pointer is."""
        _cannot(self, "press a button")

    def release(self, button):
        """The mouse button up again."""
        _cannot(self, "release a button")

    def pointer_shows(self, picture, spot):
        """Whether the pointer at spot shows picture ({(x, y): colour} of its opaque pixels) with
        its hot spot at the picture's top-left corner."""
        _cannot(self, "see the pointer")

    def click_held_still(self, process, aim_at):
        """Stops the process while it takes a screenshot and clicks where aim_at(screenshot) says,
        then lets it run on, so that the press waits for it where the screen showed the target.
        Returns the screenshot when it clicked, None when aim_at found nothing."""
        _cannot(self, "click on a program held still")

    @staticmethod
    def button_text_area(box):
        """Where a button's caption lies within the button's box, inside what the toolkit draws
        around it."""
        left, top, width, height = box
        return left + 10, top + 4, width - 20, height - 8

    def before_a_key_to_the_play_window(self):
        """Whatever the port needs for a key to reach the play window that holds the keyboard."""

    def sounds(self, process):
        """The sound files the program asked for so far, in order, or None where the port cannot
        tell."""
        return None

    def sound_file(self, name):
        """The file the program asks for when it plays the sound of that name."""
        _cannot(self, "tell the sounds' files")

    def complaints(self, process):
        """What the program said on standard error, a line each, besides the sounds it logged;
        None where the port's own lines are mixed in."""
        return None

    def other_window(self):
        """Another program's window that wants the keyboard (harness/other_window.py)."""
        _cannot(self, "open another program's window")
