#pragma once

#include <span>
#include <vector>

#include "drawing/pixel_rect.h"

namespace platform {

// The pixels of all the rectangles, each pixel once, as rectangles that do not overlap: bands
// from top to bottom, each row's runs merged where they meet, a run going on down as long as the
// rows below have it too. Composing areas that overlap through it touches no pixel twice.
std::vector<PixelRect> Cover(std::span<const PixelRect> areas);

}  // namespace platform
