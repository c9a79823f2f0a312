#pragma once

#include <string>

namespace platform::qt {

// The folder that holds the program's files. An installed program finds them in data_folder,
// given from the executable's folder (../share/zunk from bin/), whatever prefix the tree was
// installed to; a build tree has them beside the executable. Empty when the executable cannot be
// found.
std::string FindProgramFolder(const std::string& data_folder);

}  // namespace platform::qt
