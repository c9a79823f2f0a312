#include "win32/system_failure.h"

#include <windows.h>

#include <string>

namespace platform::win32 {

FatalError SystemFailure(const char* call) {
  const DWORD code = GetLastError();
  char reason[512] = {};
  const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                      nullptr, code, 0, reason, sizeof reason, nullptr);
  std::string text(reason, length);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == '.')) {
    text.pop_back();
  }
  if (text.empty()) text = "system error " + std::to_string(code);
  return FatalError(ErrorCode::OutOfMemory, std::string(call) + " failed: " + text);
}

}  // namespace platform::win32
