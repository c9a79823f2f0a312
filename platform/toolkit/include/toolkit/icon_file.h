#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "drawing/picture.h"

namespace platform {

// The images of an icon file (.ico), in the file's order. Paletted images of 1, 4 and 8 bits per
// pixel are transparent where their AND mask is set; 32-bit images carry their own alpha.
// Raises ErrorCode::InvalidPropertyValue for data that is truncated or not such an icon; it
// never reads outside bytes.
std::vector<IconImage> DecodeIcon(std::span<const std::uint8_t> bytes);

}  // namespace platform
