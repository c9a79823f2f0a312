#pragma once

class QScreen;

namespace platform::qt {

// The screen the play covers, chosen once a run: where the user is, as the compositor tells it
// or, on X11, where the pointer is; else the primary screen. None without any screen.
QScreen* PlayScreen();

}  // namespace platform::qt
