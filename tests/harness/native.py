"""What the sessions of the native zunk share, whatever the server: a home, configuration and
runtime folder of the session's own, so that the settings and the single-copy lock of the
user's own zunk, or of a copy running elsewhere, are never touched; the settings file there; and
the sounds read from the program's log of them (QT_LOGGING_RULES=zunk.sound.debug=true)."""

import os

SOUND_LINE = "zunk.sound: "


def environment(*dropped):
    """The test's environment without what names another display, or Qt's settings, or the
    variables of the given prefixes."""
    return {name: value for name, value in os.environ.items()
            if not name.startswith(("WAYLAND_", "QT_", *dropped))}


class NativeZunk:
    """A mixin for a Session whose program is the native zunk (self.program)."""

    def use_own_folders(self, platform, dpi=None):
        """The home, configuration and runtime folders in the session's own folder, Qt's
        platform, and the dots per inch Qt takes for the screen (QT_FONT_DPI), if given."""
        self.config = os.path.join(self.root, "config")
        runtime = os.path.join(self.root, "runtime")
        os.mkdir(runtime, 0o700)
        self.env.update(HOME=os.path.join(self.root, "home"), XDG_CONFIG_HOME=self.config,
                        XDG_RUNTIME_DIR=runtime, QT_QPA_PLATFORM=platform)
        if dpi is not None:
            self.env["QT_FONT_DPI"] = str(dpi)

    def settings_path(self):
        return os.path.join(self.config, "zunk", "ZUNK.ini")

    def sounds(self, process):
        """From the program's log (QT_LOGGING_RULES=zunk.sound.debug=true)."""
        return [line[len(SOUND_LINE):] for line in self.log(process).splitlines()
                if line.startswith(SOUND_LINE)]

    def complaints(self, process):
        return [line for line in self.log(process).splitlines()
                if not line.startswith(SOUND_LINE)]

    def sound_file(self, name):
        """Beside the program, where the build tree puts them."""
        return os.path.join(os.path.dirname(os.path.abspath(self.program)), name)
