#pragma once

#include <cstdint>

#include "platform/system_services.h"

namespace platform {
struct PixelView;
}

namespace platform {

// A Windows colour value, 0x00BBGGRR.
using Color = std::uint32_t;

// A picture box's persistent image: the pixels the box keeps and repaints from. A port creates
// one for each picture box the toolkit builds; the box resizes it when its own size changes, and
// the system's drawing functions (the capture's block copy) reach it through Handle(), which
// stays the same across every resize.
class Surface {
 public:
  virtual ~Surface() = default;

  virtual Hdc Handle() const = 0;
  // Keeps the pixels that still fit; new pixels take the background colour.
  virtual void Resize(std::int32_t width, std::int32_t height) = 0;
  // The pixels, for composing the window that shows them; valid until the next resize.
  virtual PixelView Pixels() = 0;
};

}  // namespace platform
