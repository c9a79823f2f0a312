#pragma once

#include <memory>

#include "idle/idle_source.h"

namespace idle {

// The X server's own idle time (MIT-SCREEN-SAVER), on a plain X server only: under XWayland it
// sees the input of X clients alone. None where DISPLAY names no such server.
std::unique_ptr<IdleSource> OpenX11Idle();

}  // namespace idle
