#pragma once

#include <QImage>

#include "drawing/pixels.h"

namespace platform::qt {

// A 32-bit image's pixels as the drawing steps reach them: Format_RGB32 holds 0xffRRGGBB, and
// the steps leave the top byte alone or clear it, which that format ignores.
inline PixelView ViewOf(QImage& image) {
  return {reinterpret_cast<std::uint32_t*>(image.bits()), image.width(), image.height(),
          static_cast<std::int32_t>(image.bytesPerLine() / 4), PixelOrder::Rgb};
}

}  // namespace platform::qt
