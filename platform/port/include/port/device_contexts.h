#pragma once

#include <cstdint>
#include <cstring>
#include <map>
#include <string>

#include "toolkit/system_services.h"

namespace platform {

// The device contexts of a port whose images are its own rather than the system's: the desktop
// window's screen context, counted from GetDC to ReleaseDC, and one handle per persistent image.
template <typename Image>
class DeviceContexts {
 public:
  static constexpr Hwnd kDesktop = 0x10010;

  // The screen's context for the desktop window, else 0.
  Hdc GetDC(Hwnd window) {
    if (window != kDesktop) return 0;
    ++screen_held_;
    return kScreenDc;
  }
  // False when the context was not the desktop window's, or none was held.
  bool ReleaseDC(Hwnd window, Hdc dc) {
    if (window != kDesktop || dc != kScreenDc || screen_held_ == 0) return false;
    --screen_held_;
    return true;
  }
  // The screen's contexts handed out and not given back.
  std::int32_t ScreenHeld() const noexcept { return screen_held_; }

  Hdc Register(Image& image) {
    const Hdc dc = next_++;
    images_.emplace(dc, &image);
    return dc;
  }
  void Unregister(Hdc dc) { images_.erase(dc); }
  // The image a context draws on; screen is the screen's, or none while it has no pixels.
  template <typename Pointer>
  Pointer Find(Hdc dc, Pointer screen) const {
    if (dc == kScreenDc) return screen;
    const auto found = images_.find(dc);
    return found == images_.end() ? nullptr : found->second;
  }

 private:
  static constexpr Hdc kScreenDc = 0x1000;

  std::int32_t screen_held_ = 0;
  std::map<Hdc, Image*> images_;
  Hdc next_ = kScreenDc + 1;
};

// GetWindowsDirectoryA's answer for a port whose Windows directory is a folder of the host's:
// the folder and a zero when it fits, else the size needed; 0 when there is none.
inline std::uint32_t WindowsDirectoryInto(const std::string& folder, char* buffer,
                                          std::uint32_t size) {
  if (folder.empty()) return 0;
  const auto length = static_cast<std::uint32_t>(folder.size());
  if (length + 1 > size) return length + 1;
  std::memcpy(buffer, folder.c_str(), length + 1);
  return length;
}

}  // namespace platform
