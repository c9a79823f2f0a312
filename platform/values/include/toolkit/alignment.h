#pragma once

#include <cstdint>

namespace platform {

// A label's text alignment, with the toolkit's numbers.
enum class Alignment : std::int16_t { Left = 0, Right = 1, Center = 2 };

}  // namespace platform
