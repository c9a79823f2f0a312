#pragma once

#include <filesystem>
#include <string>

namespace platform::qt {

// The user's configuration folder for a program of that name: $XDG_CONFIG_HOME/name, else
// ~/.config/name; empty when the user has no home folder.
std::string ConfigFolder(const std::string& name);

// The host file a Windows-style path names: a backslash separates folders, and a path from the
// drive's root ("\ZUNK.ini", when the Windows directory was not found) lies in drive_root, or in
// the current folder when there is none.
std::filesystem::path HostPathOf(const std::string& windows_path, const std::string& drive_root);

// Creates the folders leading to the file, each for the user alone, as the configuration folder
// should be. A failure raises a ToolkitError whose detail is the system's reason.
void CreateFoldersFor(const std::filesystem::path& file);

}  // namespace platform::qt
