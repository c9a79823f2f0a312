#pragma once

namespace platform::qt {

// What shows the windows. An X server of its own lets a client place a window and hold the
// keyboard. A compositor, Wayland's or the one XWayland runs under, places the windows itself,
// gives the keys with the focus, and shows a client no other client's pixels.
enum class DisplaySystem { kX11, kXWayland, kWayland };

DisplaySystem CurrentDisplaySystem();

inline bool UnderCompositor() {
  return CurrentDisplaySystem() != DisplaySystem::kX11;
}

}  // namespace platform::qt
