#pragma once

#include <cstdint>

#include "platform/system_services.h"

namespace platform {

// A Windows colour value, 0x00BBGGRR.
using Color = std::uint32_t;

// A picture box's persistent image: the pixels the box keeps and repaints from. Created by the
// port for the toolkit's picture boxes; the system's drawing functions reach it through Handle(),
// which stays the same across a resize.
class Surface {
 public:
  virtual ~Surface() = default;

  virtual Hdc Handle() const = 0;
  // Keeps the pixels that still fit; new pixels take the background colour.
  virtual void Resize(std::int32_t width, std::int32_t height) = 0;
};

}  // namespace platform
