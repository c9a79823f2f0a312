#pragma once

#include <chrono>
#include <optional>

namespace idle {

// When to start the saver, from the source's reports and the saver's runs; it keeps no clock of
// its own, so every call is told the time.
class IdleWatch {
 public:
  using Clock = std::chrono::steady_clock;

  explicit IdleWatch(std::chrono::seconds after) : after_(after) {}

  // The watch begins: the first start comes a whole delay from now at the earliest, however long
  // the session was idle before.
  void Begin(Clock::time_point now) { quiet_until_ = now + after_; }
  // Each returns true when the saver is to start now; the caller then starts it, or calls
  // Refused.
  bool Idle(Clock::time_point now);
  bool Active();
  bool SaverEnded(Clock::time_point now);
  bool Wake(Clock::time_point now);
  // The start was not made (a program inhibits the idle, the session is locked, the saver could
  // not run): the same rule as after a run, a whole delay from now.
  bool Refused(Clock::time_point now);

  // When Wake is to be called next, if ever.
  std::optional<Clock::time_point> WakeAt() const { return wake_at_; }
  bool SaverRunning() const { return running_; }

 private:
  bool TryStart(Clock::time_point now);

  std::chrono::seconds after_;
  bool idle_ = false;
  bool running_ = false;
  std::optional<Clock::time_point> quiet_until_;
  std::optional<Clock::time_point> wake_at_;
};

}  // namespace idle
