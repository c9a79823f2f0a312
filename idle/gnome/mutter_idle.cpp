#include "idle/gnome/mutter_idle.h"

namespace idle {

std::unique_ptr<IdleSource> OpenMutterIdle() {
  return nullptr;
}

}  // namespace idle
