#include "drawing/pixels.h"

#include <algorithm>

namespace platform {
namespace {

std::uint32_t SwapRedBlue(std::uint32_t pixel) noexcept {
  return ((pixel & 0xFFu) << 16) | (pixel & 0xFF00u) | ((pixel >> 16) & 0xFFu);
}

// The same pixel read in the other order.
std::uint32_t Converted(std::uint32_t pixel, PixelOrder from, PixelOrder to) noexcept {
  return from == to ? pixel : SwapRedBlue(pixel);
}

// One row of an image over the target's, the pixels' order settled for the whole row.
template <PixelOrder kOrder>
void DrawRow(std::uint32_t* to, const std::uint32_t* from, std::int32_t count) noexcept {
  for (std::int32_t column = 0; column < count; ++column) {
    if (from[column] >> 24 == 0) continue;
    to[column] = Converted(from[column] & 0x00FFFFFFu, PixelOrder::Rgb, kOrder);
  }
}

}  // namespace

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

std::uint32_t PixelOf(Color color, PixelOrder order) noexcept {
  return Converted(color & 0x00FFFFFFu, PixelOrder::Bgr, order);
}

void Fill(const PixelView& target, PixelRect area, Color color) noexcept {
  area = Intersection(area, target.Extent());
  const std::uint32_t pixel = PixelOf(color, target.order);
  for (std::int32_t y = area.top; y < area.bottom; ++y) {
    std::fill(&target.At(area.left, y), &target.At(area.right, y), pixel);
  }
}

void Copy(const PixelView& target, const PixelView& source, PixelRect area, std::int32_t dx,
          std::int32_t dy) noexcept {
  area = Intersection(Intersection(area, source.Extent()), target.Extent().Moved(-dx, -dy));
  for (std::int32_t y = area.top; y < area.bottom; ++y) {
    const std::uint32_t* from = &source.At(area.left, y);
    const std::uint32_t* end = &source.At(area.right, y);
    std::uint32_t* to = &target.At(area.left + dx, y + dy);
    if (source.order == target.order) {
      std::copy(from, end, to);
    } else {
      std::transform(from, end, to, SwapRedBlue);
    }
  }
}

void DrawImage(const PixelView& target, const IconImage& image, std::int32_t x, std::int32_t y,
               PixelRect clip) noexcept {
  const PixelRect area =
      Intersection(Intersection(clip, target.Extent()), {x, y, x + image.width, y + image.height});
  for (std::int32_t row = area.top; row < area.bottom; ++row) {
    const std::uint32_t* from =
        &image.argb[static_cast<std::size_t>((row - y) * image.width + (area.left - x))];
    std::uint32_t* to = &target.At(area.left, row);
    if (target.order == PixelOrder::Rgb) {
      DrawRow<PixelOrder::Rgb>(to, from, area.right - area.left);
    } else {
      DrawRow<PixelOrder::Bgr>(to, from, area.right - area.left);
    }
  }
}

}  // namespace platform
