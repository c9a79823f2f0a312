#include "posix/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#include "toolkit/error.h"

namespace platform::posix {
namespace {

// Staging names tried before giving up: enough for any number of leftovers from killed writes.
constexpr int kStagingNames = 100;

[[noreturn]] void Fail(const std::string& reason) {
  throw ToolkitError(ErrorCode::PathFileAccessError, reason);
}

[[noreturn]] void FailWithErrno() {
  Fail(std::strerror(errno));
}

// Closes the descriptor on every path out.
class Descriptor {
 public:
  explicit Descriptor(int fd) noexcept : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;

  int Get() const noexcept { return fd_; }
  // Closes now, so that an error of the close itself is seen.
  void Close() {
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) FailWithErrno();
  }

 private:
  int fd_;
};

void WriteAll(int fd, std::string_view contents, off_t offset) {
  while (!contents.empty()) {
    const ssize_t written = ::pwrite(fd, contents.data(), contents.size(), offset);
    if (written < 0) {
      if (errno == EINTR) continue;
      FailWithErrno();
    }
    contents.remove_prefix(static_cast<std::size_t>(written));
    offset += written;
  }
}

// The file a symbolic link leads to, however many links deep; the path itself otherwise.
std::filesystem::path Target(const std::filesystem::path& path) {
  std::error_code error;
  const std::filesystem::path resolved = std::filesystem::weakly_canonical(path, error);
  return error ? path : resolved;
}

// The new text over the old, then the file cut to it: a reader sees the new values at once,
// since the old file's tail lies after them.
void RewriteInPlace(const std::filesystem::path& target, std::string_view contents) {
  Descriptor file(::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW));
  if (file.Get() < 0) FailWithErrno();
  WriteAll(file.Get(), contents, 0);
  if (::ftruncate(file.Get(), static_cast<off_t>(contents.size())) != 0) FailWithErrno();
  if (::fsync(file.Get()) != 0) FailWithErrno();
  file.Close();
}

// What a write killed half way leaves under a staging name: a plain file of the user's with no
// other name, which nobody else can miss.
bool Leftover(const std::filesystem::path& staging) {
  struct stat found {};
  return ::lstat(staging.c_str(), &found) == 0 && S_ISREG(found.st_mode) && found.st_nlink == 1 &&
         found.st_uid == ::geteuid();
}

int CreateNew(const std::filesystem::path& staging) {
  return ::open(staging.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
}

// A staging file of our own, new: O_EXCL never opens what already stands there, not even
// through a symbolic link, and never blocks on a pipe of that name. A leftover is cleared; any
// other thing is passed over.
std::filesystem::path CreateStaging(const std::filesystem::path& target, int& fd) {
  for (int n = 0; n < kStagingNames; ++n) {
    std::filesystem::path staging = target;
    staging += n == 0 ? ".new" : ".new" + std::to_string(n);
    fd = CreateNew(staging);
    if (fd < 0 && errno == EEXIST && Leftover(staging) && ::unlink(staging.c_str()) == 0) {
      fd = CreateNew(staging);
    }
    if (fd >= 0) return staging;
    if (errno != EEXIST) FailWithErrno();
  }
  Fail("no free name for the new file beside it");
}

void ReplaceByRename(const std::filesystem::path& target, std::string_view contents,
                     const struct stat* old) {
  int fd = -1;
  const std::filesystem::path staging = CreateStaging(target, fd);
  Descriptor file(fd);
  try {
    WriteAll(file.Get(), contents, 0);
    if (old != nullptr && ::fchmod(file.Get(), old->st_mode & 07777) != 0) FailWithErrno();
    if (::fsync(file.Get()) != 0) FailWithErrno();
    file.Close();
    if (::rename(staging.c_str(), target.c_str()) != 0) FailWithErrno();
  } catch (...) {
    ::unlink(staging.c_str());
    throw;
  }
  // The rename itself reaches the disk with the folder.
  Descriptor folder(::open(target.parent_path().empty() ? "." : target.parent_path().c_str(),
                           O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.Get() >= 0) ::fsync(folder.Get());
}

}  // namespace

void ReplaceFile(const std::filesystem::path& path, std::string_view contents) {
  const std::filesystem::path target = Target(path);
  struct stat old {};
  if (::stat(target.c_str(), &old) != 0) {
    if (errno != ENOENT) FailWithErrno();
    ReplaceByRename(target, contents, nullptr);
    return;
  }
  if (!S_ISREG(old.st_mode)) Fail("not a file");
  // Writing the file in place would be refused, so the replace is too.
  if (::access(target.c_str(), W_OK) != 0) FailWithErrno();
  if (old.st_nlink > 1) {
    RewriteInPlace(target, contents);
  } else {
    ReplaceByRename(target, contents, &old);
  }
}

}  // namespace platform::posix
