#include "qt/stage.h"

#include "qt/shm_stage.h"

namespace platform::qt {

std::unique_ptr<Stage> OpenStage() {
  return ShmStage::Open();
}

}  // namespace platform::qt
