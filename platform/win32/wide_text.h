#pragma once

#include <windows.h>

#include <string>

namespace platform::win32 {

// The toolkit's UTF-8 text for the wide-character system calls, which show any script whatever
// the system's ANSI code page.
inline std::wstring Wide(const std::string& text) {
  std::wstring wide(text.size() + 1, L'\0');
  const int length =
      MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, wide.data(), static_cast<int>(wide.size()));
  wide.resize(length > 0 ? static_cast<std::size_t>(length - 1) : 0);
  return wide;
}

}  // namespace platform::win32
