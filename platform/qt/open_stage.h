#pragma once

#include <memory>

#include "qt/stage.h"

namespace platform::qt {

// The stage of the display Qt runs on, or none where it shares no memory with this program.
std::unique_ptr<Stage> OpenStage();

}  // namespace platform::qt
