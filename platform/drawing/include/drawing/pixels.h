#pragma once

#include <cstdint>

#include "drawing/color.h"
#include "drawing/picture.h"
#include "drawing/pixel_rect.h"

namespace platform {

// How a 32-bit pixel holds its colour: 0x00RRGGBB as a device-independent bitmap has it, or
// 0x00BBGGRR as a Windows colour value has it.
enum class PixelOrder { Rgb, Bgr };

// Pixels in memory, row after row; stride counts pixels from one row to the next. alpha is the
// top byte every pixel drawn here carries: 0, or kOpaque where the format has an alpha channel
// that a display would blend by, or where it holds opaque pixels anyway; a copy between two
// opaque views is a plain one.
struct PixelView {
  static constexpr std::uint32_t kOpaque = 0xFF000000u;

  std::uint32_t* pixels = nullptr;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t stride = 0;
  PixelOrder order = PixelOrder::Rgb;
  std::uint32_t alpha = 0;

  PixelRect Extent() const noexcept { return {0, 0, width, height}; }
  std::uint32_t& At(std::int32_t x, std::int32_t y) const noexcept {
    return pixels[static_cast<std::ptrdiff_t>(y) * stride + x];
  }
};

// Pixels that a window composes from, such as a picture box's persistent image.
class PixelSource {
 public:
  virtual ~PixelSource() = default;
  virtual PixelView Pixels() = 0;
};

// A Windows colour value (0x00BBGGRR) as a pixel of the given order.
std::uint32_t PixelOf(Color color, PixelOrder order) noexcept;

// The three drawing steps every window is composed of; each is clipped to the target.
void Fill(const PixelView& target, PixelRect area, Color color) noexcept;
// Copies source's area to the same place in target, offset by (dx, dy).
void Copy(const PixelView& target, const PixelView& source, PixelRect area, std::int32_t dx,
          std::int32_t dy) noexcept;
// Draws the image with its top-left corner at (x, y), only within clip; masked pixels are left.
void DrawImage(const PixelView& target, const IconImage& image, std::int32_t x, std::int32_t y,
               PixelRect clip) noexcept;

}  // namespace platform
