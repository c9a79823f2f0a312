#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "drawing/pixels.h"
#include "port/device_contexts.h"
#include "port/port.h"
#include "port/surface.h"
#include "toolkit/system_services.h"

namespace platform::memory {

// Pixels held in memory, row by row, as Windows colour values.
struct PixelImage {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::vector<Color> pixels;

  Color At(std::int32_t x, std::int32_t y) const { return pixels[Offset(x, y)]; }
  Color& At(std::int32_t x, std::int32_t y) { return pixels[Offset(x, y)]; }
  PixelView View() { return {pixels.data(), width, height, width, PixelOrder::Bgr}; }
  // In the size type: a row times the width overflows 32 bits on a large screen.
  std::size_t Offset(std::int32_t x, std::int32_t y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
           static_cast<std::size_t>(x);
  }
};

struct SoundStart {
  std::string path;
  std::uint32_t flags = 0;
};

// The seven system functions over an in-memory screen, a real folder for the Windows directory
// and a record of the sounds started. Device contexts are handles into a table of pixel images:
// the screen's and every persistent image's.
class MemorySystem final : public SystemServices {
 public:
  MemorySystem(ScreenInfo screen, std::filesystem::path windows_directory, bool desktop_rect_fails);

  Hwnd GetDesktopWindow() override;
  Hdc GetDC(Hwnd window) override;
  std::int32_t ReleaseDC(Hwnd window, Hdc dc) override;
  std::int32_t GetWindowRect(Hwnd window, Rect& rect) override;
  std::int32_t BitBlt(Hdc destination, std::int32_t x, std::int32_t y, std::int32_t width,
                      std::int32_t height, Hdc source, std::int32_t source_x, std::int32_t source_y,
                      std::uint32_t raster_operation) override;
  std::uint32_t GetWindowsDirectoryA(char* buffer, std::uint32_t size) override;
  std::int32_t sndPlaySoundA(const char* path, std::uint32_t flags) override;

  PixelImage& Screen() noexcept { return screen_; }
  const PixelImage& Screen() const noexcept { return screen_; }
  const std::vector<SoundStart>& Sounds() const noexcept { return sounds_; }
  // Screen device contexts handed out and not given back.
  std::int32_t ScreenDcsHeld() const noexcept { return dcs_.ScreenHeld(); }

  // The persistent images' device contexts.
  Hdc Register(PixelImage& image) { return dcs_.Register(image); }
  void Unregister(Hdc dc) { dcs_.Unregister(dc); }
  const PixelImage* Find(Hdc dc) const { return dcs_.Find(dc, &screen_); }

 private:
  PixelImage screen_;
  std::string windows_directory_;
  bool desktop_rect_fails_;
  DeviceContexts<PixelImage> dcs_;  // the screen's pixels are there all the time
  std::vector<SoundStart> sounds_;
};

}  // namespace platform::memory
