#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>

namespace platform {

class Runtime;

// A timer control. It is armed with the port for as long as it lives and is enabled; the port
// calls Fire once per interval, between other events.
class Timer {
 public:
  Timer(Runtime& runtime, std::int32_t interval_ms, bool enabled);
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  std::int32_t Interval() const noexcept { return interval_ms_; }
  // How often the timer fires: Windows fires a shorter interval than 10 ms every 10 ms.
  std::int32_t Period() const noexcept { return std::max(interval_ms_, std::int32_t{10}); }
  bool Enabled() const noexcept { return enabled_; }

  // Raises the Timer event. Called by the port.
  void Fire();

  // The Timer event's handler.
  std::function<void()> OnTimer;

 private:
  Runtime& runtime_;
  std::int32_t interval_ms_;
  bool enabled_;
};

}  // namespace platform
