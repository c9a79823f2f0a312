#pragma once

#include "toolkit/error.h"

namespace platform::win32 {

// The error raised when the system cannot make what the program needs to go on: the call that
// failed and the system's reason, from the calling thread's last error.
FatalError SystemFailure(const char* call);

}  // namespace platform::win32
