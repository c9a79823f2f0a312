#include "posix/host_paths.h"

#include <algorithm>

namespace platform::posix {
namespace {

// The program's own part of a path, with its separators the host's.
std::string Added(std::string_view windows_part) {
  std::string host(windows_part);
  std::replace(host.begin(), host.end(), '\\', '/');
  return host;
}

bool StartsWithFolder(std::string_view path, std::string_view folder) {
  return !folder.empty() && path.starts_with(folder) &&
         (path.size() == folder.size() || path[folder.size()] == '\\');
}

// The longest of the folders the path starts with, so that a folder inside another wins.
std::string_view FolderOf(std::string_view path, std::initializer_list<std::string_view> folders) {
  std::string_view found;
  for (const std::string_view folder : folders) {
    if (StartsWithFolder(path, folder) && folder.size() > found.size()) found = folder;
  }
  return found;
}

}  // namespace

std::filesystem::path HostPathOf(std::string_view windows_path,
                                 std::initializer_list<std::string_view> folders,
                                 const std::filesystem::path& drive_root) {
  const std::string_view folder = FolderOf(windows_path, folders);
  if (!folder.empty()) {
    return std::string(folder) + Added(windows_path.substr(folder.size()));
  }
  if (!windows_path.starts_with('\\')) return std::string(windows_path);
  if (drive_root.empty()) return {};
  return drive_root / Added(windows_path.substr(1));
}

}  // namespace platform::posix
