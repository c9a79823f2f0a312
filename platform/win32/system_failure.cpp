/*
 * Puts Windows error codes into words, alone or behind the name of the call that failed.
 */
#include "win32/system_failure.h"

namespace platform::win32 {

std::string SystemReason(DWORD code) {
  char reason[512] = {};
  // Messages may hold inserts such as %1; with no arguments passed, they must be left unexpanded.
  const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                      nullptr, code, 0, reason, sizeof reason, nullptr);
  std::string text(reason, length);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == '.')) {
    text.pop_back();
  }
  // A code the system has no text for still gives a reason, such as "system error 12345".
  return text.empty() ? "system error " + std::to_string(code) : text;
}

FatalError SystemFailure(const char* call) {
  return FatalError(ErrorCode::OutOfMemory,
                    std::string(call) + " failed: " + SystemReason(GetLastError()));
}

}  // namespace platform::win32
