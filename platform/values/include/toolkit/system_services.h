#pragma once

#include <cstdint>

namespace platform {

// Handles as the system hands them out; the program only passes them back.
using Hwnd = std::uintptr_t;
using Hdc = std::uintptr_t;

// A window rectangle in screen pixels.
struct Rect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;
};

inline constexpr std::uint32_t kSrcCopy = 0x00CC0020;
inline constexpr std::uint32_t kSndAsync = 1;
inline constexpr std::uint32_t kSndNoDefault = 2;

// The seven system functions the program calls by name: the desktop capture and extent (screen
// capture, first tick), the Windows directory (start-up) and the sounds (swatting). Each port
// provides them; on Windows they are the real ones. Called only from the program's handlers, on
// the one user-interface thread.
class SystemServices {
 public:
  virtual ~SystemServices() = default;

  virtual Hwnd GetDesktopWindow() = 0;
  // A device context for the whole screen's current picture.
  virtual Hdc GetDC(Hwnd window) = 0;
  virtual std::int32_t ReleaseDC(Hwnd window, Hdc dc) = 0;
  // Fills rect with the window's place; for the desktop, right and bottom are the screen's size.
  virtual std::int32_t GetWindowRect(Hwnd window, Rect& rect) = 0;
  virtual std::int32_t BitBlt(Hdc destination, std::int32_t x, std::int32_t y, std::int32_t width,
                              std::int32_t height, Hdc source, std::int32_t source_x,
                              std::int32_t source_y, std::uint32_t raster_operation) = 0;
  // Writes the directory and a terminating zero and returns its length; when size is too small,
  // writes nothing and returns the size needed, zero included; 0 on failure.
  virtual std::uint32_t GetWindowsDirectoryA(char* buffer, std::uint32_t size) = 0;
  // Starts playing a wave file; with kSndAsync it returns at once.
  virtual std::int32_t sndPlaySoundA(const char* path, std::uint32_t flags) = 0;
};

}  // namespace platform
