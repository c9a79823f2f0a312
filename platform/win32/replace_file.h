#pragma once

#include <string>
#include <string_view>

namespace platform::win32 {

// Puts contents in the place of the file at path, whole or not at all, and keeps what the user
// set up around it. The text goes to a staging file created new beside the file (a leftover of a
// write cut short is cleared; a name taken by anything else is passed over, never opened), which
// then replaces it with the system's own replace, keeping the old file's attributes and
// security. A link is followed and its target replaced; a file with other hard links is
// rewritten in place so they all see the new text. A read-only file, or something that is not a
// file, stays as it is. Failures raise a ToolkitError whose detail is the system's reason alone.
void ReplaceFile(const std::string& path, std::string_view contents);

}  // namespace platform::win32
