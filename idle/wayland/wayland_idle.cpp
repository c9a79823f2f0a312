#include "idle/wayland/wayland_idle.h"

namespace idle {

std::unique_ptr<IdleSource> OpenWaylandIdle() {
  return nullptr;
}

}  // namespace idle
