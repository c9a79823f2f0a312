#pragma once

#include "port/surface.h"
#include "win32/dib_image.h"

namespace platform::win32 {

// A picture box's persistent image: drawing through its handle lands in bits the window composes
// from.
class Win32Surface final : public Surface {
 public:
  Win32Surface(std::int32_t width, std::int32_t height, Color background)
      : image_(width, height, background) {}

  Hdc Handle() const override { return reinterpret_cast<Hdc>(image_.Dc()); }
  void Resize(std::int32_t width, std::int32_t height) override { image_.Resize(width, height); }
  PixelView Pixels() override { return image_.View(); }

 private:
  DibImage image_;
};

}  // namespace platform::win32
