#pragma once

#include <windows.h>

#include <string>

#include "toolkit/error.h"

namespace platform::win32 {

// The system's own words for an error code, without the final full stop.
std::string SystemReason(DWORD code);

// The error raised when the system cannot make what the program needs to go on: the call that
// failed and the system's reason, from the calling thread's last error.
FatalError SystemFailure(const char* call);

}  // namespace platform::win32
