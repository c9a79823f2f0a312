#pragma once

#include <cstdint>

namespace platform {

// A Windows colour value, 0x00BBGGRR.
using Color = std::uint32_t;

}  // namespace platform
