#include "posix/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "posix/user_folders.h"

namespace platform::posix {
namespace {

// Names tried in the chosen folder: more than anyone leaves in the way by mistake.
constexpr int kNames = 10;

// An open folder the user alone controls, or the reason it is none.
class Folder {
 public:
  // others_may_not: the permission bits nobody but the owner may have on it.
  Folder(const std::string& path, mode_t others_may_not) : path_(path) {
    if (path.empty()) return;
    fd_ = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    struct stat found {};
    if (fd_ < 0 || ::fstat(fd_, &found) != 0) {
      reason_ = std::strerror(errno);
    } else if (found.st_uid != ::geteuid()) {
      reason_ = "another user's folder";
    } else if ((found.st_mode & others_may_not) != 0) {
      reason_ = "others may use it";
    }
  }
  ~Folder() {
    if (fd_ >= 0) ::close(fd_);
  }
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;

  bool Serves() const { return fd_ >= 0 && reason_.empty(); }
  int Fd() const { return fd_; }
  const std::string& Path() const { return path_; }
  const std::string& Reason() const { return reason_; }

 private:
  std::string path_;
  int fd_ = -1;
  std::string reason_;
};

// The folder and those leading to it, for the user alone where missing; whether it serves is for
// its own check to say.
void MakeFolder(const std::string& folder) {
  std::filesystem::path path;
  for (const std::filesystem::path& part : std::filesystem::path(folder)) {
    path /= part;
    ::mkdir(path.c_str(), 0700);
  }
}

std::string Refusal(const std::string& folder, const std::string& reason) {
  return "cannot take the single-copy lock in " + folder + ": " + reason;
}

// A plain file of the user's under that name, opened without following a link or waiting on a
// pipe, and made when missing; -1 when the name holds anything else.
int OpenLockFile(int folder, const std::string& name) {
  const int fd = ::openat(folder, name.c_str(),
                          O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
  if (fd < 0) return -1;
  struct stat found {};
  if (::fstat(fd, &found) == 0 && S_ISREG(found.st_mode) && found.st_uid == ::geteuid()) return fd;
  ::close(fd);
  return -1;
}

// Why neither folder serves.
std::string NoFolder(const Folder& runtime, const Folder& fallback) {
  if (!fallback.Path().empty()) return Refusal(fallback.Path(), fallback.Reason());
  if (runtime.Path().empty()) {
    return "cannot take the single-copy lock: no runtime folder and no home folder";
  }
  return Refusal(runtime.Path(), runtime.Reason() + ", and no home folder");
}

struct Taken {
  int fd = -1;
  bool held_elsewhere = false;
  std::filesystem::path path;
};

// The first name in the folder that holds a lock file, taken or held by another.
Taken TakeIn(const Folder& folder, const std::string& name) {
  for (int n = 0; n < kNames; ++n) {
    const std::string candidate = n == 0 ? name : name + "." + std::to_string(n);
    const int fd = OpenLockFile(folder.Fd(), candidate);
    if (fd < 0) continue;
    const int locked = ::flock(fd, LOCK_EX | LOCK_NB);
    if (locked == 0 || errno == EWOULDBLOCK) {
      return {fd, locked != 0, std::filesystem::path(folder.Path()) / candidate};
    }
    ::close(fd);
  }
  throw LockUnavailable(Refusal(folder.Path(), name + " and the names after it are taken"));
}

}  // namespace

LockFolders UserLockFolders() {
  return {RuntimeFolder(), CacheFolder()};
}

InstanceLock::InstanceLock(const std::string& name, const LockFolders& folders) {
  const Folder runtime(folders.runtime, S_IRWXG | S_IRWXO);
  if (!folders.fallback.empty()) MakeFolder(folders.fallback);
  const Folder fallback(folders.fallback, S_IWGRP | S_IWOTH);
  if (!runtime.Serves() && !fallback.Serves()) throw LockUnavailable(NoFolder(runtime, fallback));
  const Taken taken = TakeIn(runtime.Serves() ? runtime : fallback, name);
  fd_ = taken.fd;
  held_elsewhere_ = taken.held_elsewhere;
  path_ = taken.path;
  // A copy that found the first held stops there: of two copies started together, each taking
  // the second lock before it knows of the other would keep both out.
  if (held_elsewhere_ || !runtime.Serves() || !fallback.Serves()) return;
  try {
    const Taken also = TakeIn(fallback, name);
    fallback_fd_ = also.fd;
    held_elsewhere_ = also.held_elsewhere;
  } catch (const LockUnavailable&) {
    // The runtime folder's lock still keeps out every copy that has one.
  }
}

InstanceLock::~InstanceLock() {
  if (fd_ >= 0) ::close(fd_);
  if (fallback_fd_ >= 0) ::close(fallback_fd_);
}

}  // namespace platform::posix
