#pragma once

#include <cstdint>

#include "drawing/pixels.h"
#include "toolkit/system_services.h"

namespace platform {

// A picture box's persistent image: the pixels the box keeps and repaints from. A port creates
// one for each picture box the toolkit builds; the box resizes it when its own size changes, and
// the system's drawing functions (the capture's block copy) reach it through Handle(), which
// stays the same across every resize. Its pixels, valid until the next resize, compose the window
// that shows them.
class Surface : public PixelSource {
 public:
  virtual Hdc Handle() const = 0;
  // Keeps the pixels that still fit; new pixels take the background colour.
  virtual void Resize(std::int32_t width, std::int32_t height) = 0;
};

}  // namespace platform
