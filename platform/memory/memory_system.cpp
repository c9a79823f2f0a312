#include "memory/memory_system.h"

#include <cstring>

namespace platform::memory {
namespace {

constexpr Hwnd kDesktop = 0x10010;
constexpr Hdc kScreenDc = 0x1000;

// A recognisable desktop: every pixel differs from its neighbours and from the background pink.
PixelImage Desktop(ScreenInfo screen) {
  PixelImage image{screen.width, screen.height, {}};
  image.pixels.resize(static_cast<std::size_t>(screen.width) *
                      static_cast<std::size_t>(screen.height));
  for (std::int32_t y = 0; y < screen.height; ++y) {
    for (std::int32_t x = 0; x < screen.width; ++x) {
      const auto red = static_cast<Color>(x & 0xFF);
      const auto green = static_cast<Color>(y & 0x7F);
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
      desktop_rect_fails_(desktop_rect_fails),
      next_dc_(kScreenDc + 1) {}

Hwnd MemorySystem::GetDesktopWindow() {
  return kDesktop;
}

Hdc MemorySystem::GetDC(Hwnd window) {
  if (window != kDesktop) return 0;
  ++screen_dcs_held_;
  return kScreenDc;
}

std::int32_t MemorySystem::ReleaseDC(Hwnd window, Hdc dc) {
  if (window != kDesktop || dc != kScreenDc || screen_dcs_held_ == 0) return 0;
  --screen_dcs_held_;
  return 1;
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
  PixelImage* to = Lookup(destination);
  const PixelImage* from = Lookup(source);
  if (to == nullptr || from == nullptr || raster_operation != kSrcCopy) return 0;
  for (std::int32_t row = 0; row < height; ++row) {
    const std::int32_t to_y = y + row;
    const std::int32_t from_y = source_y + row;
    if (to_y < 0 || to_y >= to->height || from_y < 0 || from_y >= from->height) continue;
    for (std::int32_t column = 0; column < width; ++column) {
      const std::int32_t to_x = x + column;
      const std::int32_t from_x = source_x + column;
      if (to_x < 0 || to_x >= to->width || from_x < 0 || from_x >= from->width) continue;
      to->At(to_x, to_y) = from->At(from_x, from_y);
    }
  }
  return 1;
}

std::uint32_t MemorySystem::GetWindowsDirectoryA(char* buffer, std::uint32_t size) {
  if (windows_directory_.empty()) return 0;
  const auto length = static_cast<std::uint32_t>(windows_directory_.size());
  if (length + 1 > size) return length + 1;
  std::memcpy(buffer, windows_directory_.c_str(), length + 1);
  return length;
}

std::int32_t MemorySystem::sndPlaySoundA(const char* path, std::uint32_t flags) {
  sounds_.push_back(SoundStart{path, flags});
  return 1;
}

Hdc MemorySystem::Register(PixelImage& image) {
  const Hdc dc = next_dc_++;
  dcs_.emplace(dc, &image);
  return dc;
}

void MemorySystem::Unregister(Hdc dc) {
  dcs_.erase(dc);
}

const PixelImage* MemorySystem::Find(Hdc dc) const {
  if (dc == kScreenDc) return &screen_;
  const auto found = dcs_.find(dc);
  return found == dcs_.end() ? nullptr : found->second;
}

PixelImage* MemorySystem::Lookup(Hdc dc) {
  if (dc == kScreenDc) return &screen_;
  const auto found = dcs_.find(dc);
  return found == dcs_.end() ? nullptr : found->second;
}

}  // namespace platform::memory
