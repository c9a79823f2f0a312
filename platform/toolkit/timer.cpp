/*
 * Keeps an enabled timer armed at the port from construction to destruction, and runs its OnTimer
 * handler through the runtime, which reports an escaping error.
 */
#include "toolkit/timer.h"

#include "port/port.h"
#include "toolkit/runtime.h"

namespace platform {

Timer::Timer(Runtime& runtime, std::int32_t interval_ms, bool enabled)
    : runtime_(runtime), interval_ms_(interval_ms), enabled_(enabled) {
  if (enabled_) runtime_.HostPort({}).ArmTimer(*this);
}

Timer::~Timer() {
  if (enabled_) runtime_.HostPort({}).DisarmTimer(*this);
}

void Timer::Fire() {
  runtime_.RunHandler(OnTimer);
}

}  // namespace platform
