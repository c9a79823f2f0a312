#include "qt/file_limit.h"

#include <sys/resource.h>

#include <string>

#include "qt/process_end.h"

namespace platform::qt {
namespace {

// Qt's X connection, its plugins, fonts and the sound device, with room to spare.
constexpr rlim_t kFilesNeeded = 64;

}  // namespace

void EnsureFileLimit() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= kFilesNeeded) return;
  if (limit.rlim_max >= kFilesNeeded) {
    limit.rlim_cur = kFilesNeeded;
    if (setrlimit(RLIMIT_NOFILE, &limit) == 0) return;
  }
  EndWithMessage("only " + std::to_string(limit.rlim_cur) +
                 " files may be open at once, and it needs " + std::to_string(kFilesNeeded));
}

}  // namespace platform::qt
