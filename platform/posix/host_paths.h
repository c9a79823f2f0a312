#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

namespace platform::posix {

// The host file a Windows-style path names, for a port that hands the program host folders
// (its configuration folder, its own folder) in the place of Windows ones. The folder the path
// starts with is taken as it is, whatever its characters, and only what the program added after
// it has backslashes for separators. A path from the drive's root ("\ZUNK.ini", when the
// configuration folder was not found) lies in drive_root, or names nothing (an empty path) when
// there is none; any other path is a host path already.
std::filesystem::path HostPathOf(std::string_view windows_path,
                                 std::initializer_list<std::string_view> folders,
                                 const std::filesystem::path& drive_root = {});

}  // namespace platform::posix
