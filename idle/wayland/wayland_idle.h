#pragma once

#include <memory>

#include "idle/idle_source.h"

namespace idle {

// The compositor's idle notices on a Wayland connection of its own: ext-idle-notify-v1 where the
// compositor offers it, else org_kde_kwin_idle. The compositor holds them back itself while a
// client inhibits the idle. None without a compositor offering either.
std::unique_ptr<IdleSource> OpenWaylandIdle();

}  // namespace idle
