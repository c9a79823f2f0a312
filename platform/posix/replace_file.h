#pragma once

#include <filesystem>
#include <string_view>

namespace platform::posix {

// Puts contents in the place of the file at path, whole or not at all, and keeps what the user
// set up around it. The text goes to a staging file created new beside the file (a leftover of a
// write cut short is cleared; a name taken by anything else is passed over, never opened), which
// takes the old file's permission bits and is renamed over it. A symbolic link keeps pointing
// where it did, and its target is replaced; a file with other hard links is rewritten in place so
// they all see the new text. A file the user may not write, or something that is not a file,
// stays as it is. Failures raise a ToolkitError whose detail is the system's reason alone.
void ReplaceFile(const std::filesystem::path& path, std::string_view contents);

}  // namespace platform::posix
