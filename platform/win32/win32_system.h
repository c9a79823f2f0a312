/*
 * Declares the toolkit's system services as calls into Windows, with the table of looked-up
 * functions kept behind a pointer so that this header needs no windows.h.
 */
#pragma once

#include <memory>

#include "toolkit/system_services.h"

namespace platform::win32 {

// The seven system functions, each looked up by library and entry name at its first call.
class Win32System final : public SystemServices {
 public:
  Win32System();
  ~Win32System() override;
  Win32System(const Win32System&) = delete;
  Win32System& operator=(const Win32System&) = delete;

  Hwnd GetDesktopWindow() override;
  Hdc GetDC(Hwnd window) override;
  std::int32_t ReleaseDC(Hwnd window, Hdc dc) override;
  std::int32_t GetWindowRect(Hwnd window, Rect& rect) override;
  std::int32_t BitBlt(Hdc destination, std::int32_t x, std::int32_t y, std::int32_t width,
                      std::int32_t height, Hdc source, std::int32_t source_x, std::int32_t source_y,
                      std::uint32_t raster_operation) override;
  std::uint32_t GetWindowsDirectoryA(char* buffer, std::uint32_t size) override;
  std::int32_t sndPlaySoundA(const char* path, std::uint32_t flags) override;

 private:
  // Only declared here, which is why the constructor and destructor are defined in the source
  // file, where its size is known.
  struct Entries;
  std::unique_ptr<Entries> entries_;
};

}  // namespace platform::win32
