#pragma once

#include <cstdint>

namespace platform {

// The screen as the toolkit lays windows out on it.
struct ScreenInfo {
  std::int32_t width = 0;   // pixels
  std::int32_t height = 0;  // pixels
  std::int32_t dpi = 96;    // logical dots per inch
};

}  // namespace platform
