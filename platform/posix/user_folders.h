#pragma once

#include <string>

namespace platform::posix {

// The folders of the user's own, by the XDG rules: a variable that holds a relative path is
// ignored, and a folder that would be relative is none (an empty string).

// The home folder: $HOME, else, when it is unset or empty, the one the user database gives.
std::string HomeFolder();
// The configuration folder for a program of that name: $XDG_CONFIG_HOME/name, else
// ~/.config/name.
std::string ConfigFolder(const std::string& name);
// The cache folder: $XDG_CACHE_HOME, else ~/.cache.
std::string CacheFolder();
// $XDG_RUNTIME_DIR, which the system makes for the user alone when it sets it.
std::string RuntimeFolder();

// The folder that holds the program's files. An installed program finds them in data_folder,
// given from the executable's folder (../share/zunk from bin/), whatever prefix the tree was
// installed to; a build tree has them beside the executable. Empty when the executable cannot be
// found.
std::string ProgramFolder(const std::string& data_folder);

}  // namespace platform::posix
