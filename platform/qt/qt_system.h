#pragma once

#include <QImage>
#include <cstdint>
#include <string>

#include "port/device_contexts.h"
#include "qt/screen_copy.h"
#include "qt/sound_player.h"
#include "toolkit/screen_info.h"
#include "toolkit/system_services.h"

namespace platform::qt {

// The seven system functions on a Linux desktop. Device contexts are handles into a table of
// images: the screen's, a copy taken when its context is asked for and kept until it is given
// back, and every persistent image's. Linux has no Windows directory: the user's configuration
// folder stands for it.
class QtSystem final : public SystemServices {
 public:
  // config_folder: empty when there is none, and the directory's lookup then fails. Sounds are
  // found in program_folder. silent_bus: why the session bus is not to be asked, or empty.
  QtSystem(ScreenInfo screen, std::string config_folder, std::string program_folder,
           const std::string& program_name, std::string silent_bus);

  Hwnd GetDesktopWindow() override;
  Hdc GetDC(Hwnd window) override;
  std::int32_t ReleaseDC(Hwnd window, Hdc dc) override;
  std::int32_t GetWindowRect(Hwnd window, Rect& rect) override;
  std::int32_t BitBlt(Hdc destination, std::int32_t x, std::int32_t y, std::int32_t width,
                      std::int32_t height, Hdc source, std::int32_t source_x, std::int32_t source_y,
                      std::uint32_t raster_operation) override;
  std::uint32_t GetWindowsDirectoryA(char* buffer, std::uint32_t size) override;
  std::int32_t sndPlaySoundA(const char* path, std::uint32_t flags) override;

  // A dialog shows: somebody is there to answer what the desktop asks before its first copy.
  void DialogShown() { copier_.AskWhileSomeoneIsThere(); }
  // The process ends: what the desktop answered meanwhile is settled first.
  void Ending() { copier_.SettleQuestion(); }

  // The persistent images' device contexts.
  Hdc Register(QImage& image) { return dcs_.Register(image); }
  void Unregister(Hdc dc) { dcs_.Unregister(dc); }

 private:
  // The screen's copy has pixels only while a context of it is held.
  QImage* Lookup(Hdc dc) { return dcs_.Find(dc, dcs_.ScreenHeld() > 0 ? &screen_copy_ : nullptr); }

  ScreenInfo screen_;
  std::string config_folder_;
  std::string program_folder_;
  ScreenCopier copier_;
  QImage screen_copy_;
  DeviceContexts<QImage> dcs_;
  SoundPlayer sounds_;
};

}  // namespace platform::qt
