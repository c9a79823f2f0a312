/*
 * Answers the system calls from pixel arrays and stored values. GetDC hands out a handle, BitBlt
 * turns its two handles into images through the same table and copies between them, and ReleaseDC
 * lowers the count that GetDC raised. The screen's pixels are painted once, at construction, and
 * later copies onto the screen change them in place.
 */
#include "memory/memory_system.h"

namespace platform::memory {
namespace {

constexpr Hwnd kDesktop = DeviceContexts<PixelImage>::kDesktop;

// A recognisable desktop: every pixel differs from its neighbours and from the background pink.
PixelImage Desktop(ScreenInfo screen) {
  PixelImage image{screen.width, screen.height, {}};
  image.pixels.resize(static_cast<std::size_t>(screen.width) *
                      static_cast<std::size_t>(screen.height));
  for (std::int32_t y = 0; y < screen.height; ++y) {
    for (std::int32_t x = 0; x < screen.width; ++x) {
      const auto red = static_cast<Color>(x & 0xFF);
      const auto green = static_cast<Color>(y & 0x7F);
      // Changes once per 256 columns or rows, where red and green have started over: at (300, 260)
      // red is 44, green 4 and blue 1 | 1 << 4 = 17.
      const auto blue = static_cast<Color>(((x >> 8) | (y >> 8) << 4) & 0xFF);
      image.At(x, y) = red | green << 8 | blue << 16;
    }
  }
  return image;
}

}  // namespace

MemorySystem::MemorySystem(ScreenInfo screen, std::filesystem::path windows_directory,
                           bool desktop_rect_fails)
    : screen_(Desktop(screen)),
      windows_directory_(windows_directory.string()),
      desktop_rect_fails_(desktop_rect_fails) {}

Hwnd MemorySystem::GetDesktopWindow() {
  return kDesktop;
}

Hdc MemorySystem::GetDC(Hwnd window) {
  return dcs_.GetDC(window);
}

std::int32_t MemorySystem::ReleaseDC(Hwnd window, Hdc dc) {
  return dcs_.ReleaseDC(window, dc) ? 1 : 0;
}

std::int32_t MemorySystem::GetWindowRect(Hwnd window, Rect& rect) {
  if (window != kDesktop || desktop_rect_fails_) return 0;
  rect = Rect{0, 0, screen_.width, screen_.height};
  return 1;
}

std::int32_t MemorySystem::BitBlt(Hdc destination, std::int32_t x, std::int32_t y,
                                  std::int32_t width, std::int32_t height, Hdc source,
                                  std::int32_t source_x, std::int32_t source_y,
                                  std::uint32_t raster_operation) {
  PixelImage* to = dcs_.Find(destination, &screen_);
  PixelImage* from = dcs_.Find(source, &screen_);
  // An unknown handle comes back null and fails the call before any pixel changes.
  if (to == nullptr || from == nullptr || raster_operation != kSrcCopy) return 0;
  // The last two arguments shift source to destination: from (10, 20) to (0, 5) is (-10, -15).
  Copy(to->View(), from->View(), {source_x, source_y, source_x + width, source_y + height},
       x - source_x, y - source_y);
  return 1;
}

std::uint32_t MemorySystem::GetWindowsDirectoryA(char* buffer, std::uint32_t size) {
  // A folder of 10 characters needs a size of 11; given 10, the buffer stays as it was and 11
  // comes back.
  return WindowsDirectoryInto(windows_directory_, buffer, size);
}

std::int32_t MemorySystem::sndPlaySoundA(const char* path, std::uint32_t flags) {
  // The record copies the text, so the caller's buffer may go afterwards; path must not be null.
  sounds_.push_back(SoundStart{path, flags});
  return 1;
}

}  // namespace platform::memory
