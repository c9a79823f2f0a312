#pragma once

#include <cstdint>

#include "drawing/picture.h"

namespace icon_png {

// An image at size x size from a square one in whole-pixel steps only, so that pixel art stays
// sharp: at half its size, each 2x2 block one pixel (opaque where at least two of the four are,
// in the colour most of those have, the darker on a tie); at its size or larger, each pixel as a
// square of the largest whole multiple that fits, centred on a transparent ground.
platform::IconImage InPixelSteps(const platform::IconImage& image, std::int32_t size);

}  // namespace icon_png
