#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "tools/icon-maker/pixel_map.h"

namespace zunk::icon_maker {

// The bytes of an icon file holding the maps as its images, in order. Each is a paletted bitmap
// of the map's depth with an AND mask; '.' pixels are palette entry 0 (black) with the mask bit
// set. The palette is black followed by the legend's colours in the order written, each colour
// once, the rest of the entries black. The same maps always give the same bytes.
std::vector<std::uint8_t> EncodeIcon(std::span<const PixelMap> images);

}  // namespace zunk::icon_maker
