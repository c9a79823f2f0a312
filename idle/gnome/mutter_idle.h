#pragma once

#include <memory>

#include "idle/idle_source.h"

namespace idle {

// GNOME's idle monitor (org.gnome.Mutter.IdleMonitor) on the session bus. None where nothing on
// the bus offers it.
std::unique_ptr<IdleSource> OpenMutterIdle();

}  // namespace idle
