/*
 * Opens the X server's stage or, failing that, returns whatever WaylandStage gives.
 */
#include "qt/stage.h"

#include "qt/shm_stage.h"
#include "qt/wayland_stage.h"

namespace platform::qt {

std::unique_ptr<Stage> OpenStage() {
  if (std::unique_ptr<Stage> x = ShmStage::Open()) return x;
  return WaylandStage::Open();
}

}  // namespace platform::qt
