/*
 * Tries the X shared-memory stage first; Wayland's is opened only when that gives null.
 */
#include "qt/open_stage.h"

#include "qt/wayland/wayland_stage.h"
#include "qt/x11/shm_stage.h"

namespace platform::qt {

std::unique_ptr<Stage> OpenStage() {
  if (std::unique_ptr<Stage> x = ShmStage::Open()) return x;
  return WaylandStage::Open();
}

}  // namespace platform::qt
