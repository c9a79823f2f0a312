#pragma once

#include <string>

namespace platform::qt {

// The lock that lets one copy of a program run at a time for a user: an exclusive flock on a file
// of that name in the user's runtime folder, held open for the process's life, so that the system
// lets go of it however the process ends.
class InstanceLock {
 public:
  explicit InstanceLock(const std::string& name);
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  // True when another process held the lock when this one asked for it.
  bool HeldElsewhere() const noexcept { return held_elsewhere_; }

 private:
  int fd_ = -1;
  bool held_elsewhere_ = false;
};

}  // namespace platform::qt
