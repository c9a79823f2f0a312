#pragma once

#include <algorithm>
#include <cstdint>

namespace platform {

// A rectangle of pixels, right and bottom excluded.
struct PixelRect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;

  bool Empty() const noexcept { return right <= left || bottom <= top; }
  // Inline: joining areas asks it of every pending area for every new one.
  std::int64_t Area() const noexcept {
    if (Empty()) return 0;
    return static_cast<std::int64_t>(right - left) * static_cast<std::int64_t>(bottom - top);
  }
  PixelRect Moved(std::int32_t dx, std::int32_t dy) const noexcept {
    return {left + dx, top + dy, right + dx, bottom + dy};
  }
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// The pixels both rectangles cover; empty when they do not meet. Inline: a window's redraw asks it
// of every sprite for every changed area.
inline PixelRect Intersection(const PixelRect& a, const PixelRect& b) noexcept {
  const PixelRect meet{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                       std::min(a.bottom, b.bottom)};
  return meet.Empty() ? PixelRect{} : meet;
}
// The smallest rectangle holding both; an empty one adds nothing.
PixelRect Bounds(const PixelRect& a, const PixelRect& b) noexcept;

}  // namespace platform
