#pragma once

#include <QImage>

#include "drawing/pixels.h"

namespace platform::qt {

// A 32-bit image's pixels as the drawing steps reach them: Format_RGB32 holds 0xffRRGGBB, and
// the steps keep it so. Its pixels then go to an opaque buffer of the compositor's as they are.
inline PixelView ViewOf(QImage& image) {
  return {reinterpret_cast<std::uint32_t*>(image.bits()), image.width(), image.height(),
          static_cast<std::int32_t>(image.bytesPerLine() / 4), PixelOrder::Rgb,
          PixelView::kOpaque};
}

}  // namespace platform::qt
