#include "posix/new_folders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "posix/replace_file.h"
#include "toolkit/error.h"

namespace platform::posix {
namespace {

// Adds each folder it makes to made, deepest last, so that a failure half way can undo them.
void MakeFoldersFor(const std::filesystem::path& file, std::vector<std::filesystem::path>& made) {
  std::filesystem::path folder;
  for (const std::filesystem::path& part : file.parent_path()) {
    folder /= part;
    if (::mkdir(folder.c_str(), 0700) == 0) {
      made.push_back(folder);
    } else if (errno != EEXIST) {
      throw ToolkitError(ErrorCode::PathFileAccessError, std::strerror(errno));
    }
  }
}

}  // namespace

void ReplaceFileMakingFolders(const std::filesystem::path& path, std::string_view contents) {
  std::vector<std::filesystem::path> made;
  try {
    MakeFoldersFor(path, made);
    ReplaceFile(path, contents);
  } catch (...) {
    for (auto folder = made.rbegin(); folder != made.rend(); ++folder) ::rmdir(folder->c_str());
    throw;
  }
}

}  // namespace platform::posix
