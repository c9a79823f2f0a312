/*
 * Works out host paths from the environment, the user database and Windows-style names, and makes
 * the folders a file needs. The path functions create nothing, and ConfigFolder reports a missing
 * home as an empty string; CreateFoldersFor changes the disk and reports failure by an exception.
 */
#include "qt/host_paths.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <vector>

#include "toolkit/error.h"

namespace platform::qt {
namespace {

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

// $HOME, else the home folder the user database gives.
std::string HomeFolder() {
  std::string home = Variable("HOME");
  if (!home.empty()) return home;
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
      found->pw_dir == nullptr) {
    return {};
  }
  return found->pw_dir;
}

}  // namespace

// Only an absolute $XDG_CONFIG_HOME counts: a relative one is to be ignored.
std::string ConfigFolder(const std::string& name) {
  const std::string configured = Variable("XDG_CONFIG_HOME");
  if (configured.starts_with('/')) return configured + "/" + name;
  const std::string home = HomeFolder();
  return home.empty() ? std::string() : home + "/.config/" + name;
}

std::filesystem::path HostPathOf(const std::string& windows_path, const std::string& drive_root) {
  std::string host = windows_path;
  std::replace(host.begin(), host.end(), '\\', '/');
  if (!windows_path.starts_with('\\')) return host;
  // The leading slash is cut off because an absolute right-hand side would replace drive_root:
  // "\ZUNK.ini" with "/c" gives "/c/ZUNK.ini".
  return std::filesystem::path(drive_root) / host.substr(1);
}

void CreateFoldersFor(const std::filesystem::path& file) {
  std::filesystem::path folder;
  for (const std::filesystem::path& part : file.parent_path()) {
    folder /= part;
    // Folders are made from the top down, and one that exists already is passed over with its
    // permissions unchanged.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
      throw ToolkitError(ErrorCode::PathFileAccessError, std::strerror(errno));
    }
  }
}

}  // namespace platform::qt
