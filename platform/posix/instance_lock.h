#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace platform::posix {

// Where the single-copy lock may lie.
struct LockFolders {
  // Serves when it is the user's and private, as the user's runtime folder must be.
  std::string runtime;
  // Else this one, made where missing; it serves when it is the user's and nobody else may write
  // in it.
  std::string fallback;
};

// The user's runtime folder, and the cache folder below the home folder.
LockFolders UserLockFolders();

// No lock can be had; what() says where and why, in one line.
class LockUnavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The lock that lets one copy of a program run at a time for a user: an exclusive flock on a file
// in a folder the user alone controls, so that nobody else can take its name first, held open for
// the process's life, so that the system lets go of it however the process ends. Where the name
// is taken by anything but a plain file of the user's (a folder, a link, another user's file),
// the next of a few names after it serves, the same one for every copy; nothing there is ever
// written to or cut. A start from cron or a plain ssh session has no runtime folder, so the lock
// is taken in both folders wherever both serve: whichever of the two a copy has, it finds a copy
// that runs.
class InstanceLock {
 public:
  // Raises LockUnavailable when neither folder serves, or no name in the first that does.
  InstanceLock(const std::string& name, const LockFolders& folders);
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  // True when another process, or another lock of this one, held it when this one asked.
  bool HeldElsewhere() const noexcept { return held_elsewhere_; }
  // The lock in the first folder that serves.
  const std::filesystem::path& Path() const noexcept { return path_; }

 private:
  int fd_ = -1;
  int fallback_fd_ = -1;  // the same lock in the fallback, where the runtime folder serves too
  bool held_elsewhere_ = false;
  std::filesystem::path path_;
};

}  // namespace platform::posix
