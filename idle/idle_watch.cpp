#include "idle/idle_watch.h"

namespace idle {

bool IdleWatch::Idle(Clock::time_point now) {
  idle_ = true;
  return TryStart(now);
}

bool IdleWatch::Active() {
  idle_ = false;
  wake_at_.reset();
  return false;
}

// The watch starts again from the saver's end: a session left idle after it is given the whole
// delay again, so a saver that ended without input does not start at once once more.
bool IdleWatch::SaverEnded(Clock::time_point now) {
  running_ = false;
  return Refused(now);
}

bool IdleWatch::Wake(Clock::time_point now) {
  wake_at_.reset();
  return TryStart(now);
}

bool IdleWatch::Refused(Clock::time_point now) {
  running_ = false;
  quiet_until_ = now + after_;
  return TryStart(now);
}

bool IdleWatch::TryStart(Clock::time_point now) {
  if (!idle_ || running_) return false;
  if (quiet_until_ && now < *quiet_until_) {
    wake_at_ = quiet_until_;
    return false;
  }
  wake_at_.reset();
  running_ = true;
  return true;
}

}  // namespace idle
