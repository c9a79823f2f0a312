/*
 * Finds the smallest rectangle around two; an empty one adds nothing, wherever it lies.
 */
#include "drawing/pixel_rect.h"

namespace platform {

PixelRect Bounds(const PixelRect& a, const PixelRect& b) noexcept {
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

}  // namespace platform
