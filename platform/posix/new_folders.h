#pragma once

#include <filesystem>
#include <string_view>

namespace platform::posix {

// ReplaceFile, with the folders leading to the file made first where they are missing, each for
// the user alone, as a configuration folder should be. When the replace fails, the folders it
// made go again, so that a failed write leaves the file system as it found it.
void ReplaceFileMakingFolders(const std::filesystem::path& path, std::string_view contents);

}  // namespace platform::posix
