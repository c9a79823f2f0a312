#pragma once

#include <windows.h>

#include <cstdint>

#include "drawing/pixels.h"

namespace platform::win32 {

// Pixels that both GDI (through a memory device context) and the toolkit's composer (through
// their bits) can reach: a top-down 32-bit device-independent bitmap selected into its own DC.
// The DC stays the same when the image is resized.
class DibImage {
 public:
  DibImage(std::int32_t width, std::int32_t height, Color background);
  ~DibImage();
  DibImage(const DibImage&) = delete;
  DibImage& operator=(const DibImage&) = delete;

  HDC Dc() const noexcept { return dc_; }
  // Keeps the pixels that still fit; the rest take the background colour. When the system cannot
  // make the new bitmap, it raises a FatalError and the image stays as it was.
  void Resize(std::int32_t width, std::int32_t height);
  // The bits, once GDI has finished drawing into them.
  PixelView View();

 private:
  Color background_;
  HDC dc_;
  HGDIOBJ original_;
  HBITMAP bitmap_ = nullptr;
  std::uint32_t* bits_ = nullptr;
  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
};

}  // namespace platform::win32
