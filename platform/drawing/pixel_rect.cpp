#include "drawing/pixel_rect.h"

namespace platform {

std::int64_t PixelRect::Area() const noexcept {
  if (Empty()) return 0;
  return static_cast<std::int64_t>(right - left) * static_cast<std::int64_t>(bottom - top);
}

PixelRect Bounds(const PixelRect& a, const PixelRect& b) noexcept {
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

}  // namespace platform
