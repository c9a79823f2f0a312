#pragma once

#include <string_view>

namespace platform::qt {

// Ends the process with status 1 after one line on standard error, "<application>: <what>": for
// what the system cannot give the program, where no window of its own could show the reason.
[[noreturn]] void EndWithMessage(std::string_view what);

}  // namespace platform::qt
