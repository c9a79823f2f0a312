#pragma once

#include <wayland-client.h>

class QWindow;

namespace platform::qt {

// Qt's own connection to the Wayland compositor; none when Qt does not run on Wayland, or when
// the Qt that runs is not the one the program was built with: Qt 6.4 shows its Wayland objects
// only through its private platform interface, whose layout holds for that Qt alone. That one
// is told in a line on standard error.
wl_display* QtDisplay();
// The window's surface as Qt made it, none before it is shown; Qt makes a new one each time the
// window is shown again.
wl_surface* SurfaceOf(QWindow& window);

}  // namespace platform::qt
