#include "qt/qt_system.h"

#include <utility>

#include "drawing/pixels.h"
#include "posix/host_paths.h"
#include "qt/image_view.h"

namespace platform::qt {
namespace {

constexpr Hwnd kDesktop = DeviceContexts<QImage>::kDesktop;

}  // namespace

QtSystem::QtSystem(ScreenInfo screen, std::string config_folder, std::string program_folder,
                   const std::string& program_name, std::string silent_bus)
    : screen_(screen),
      config_folder_(std::move(config_folder)),
      program_folder_(std::move(program_folder)),
      copier_(std::move(silent_bus)),
      sounds_(program_name) {}

Hwnd QtSystem::GetDesktopWindow() {
  return kDesktop;
}

// The copy is taken when the first context is asked for; the play window is not shown yet then.
Hdc QtSystem::GetDC(Hwnd window) {
  const Hdc dc = dcs_.GetDC(window);
  if (dc != 0 && dcs_.ScreenHeld() == 1) screen_copy_ = copier_.Copy();
  return dc;
}

std::int32_t QtSystem::ReleaseDC(Hwnd window, Hdc dc) {
  if (!dcs_.ReleaseDC(window, dc)) return 0;
  if (dcs_.ScreenHeld() == 0) screen_copy_ = QImage();
  return 1;
}

std::int32_t QtSystem::GetWindowRect(Hwnd window, Rect& rect) {
  if (window != kDesktop) return 0;
  rect = Rect{0, 0, screen_.width, screen_.height};
  return 1;
}

// A screen that could not be copied has no pixels, so nothing comes from it.
std::int32_t QtSystem::BitBlt(Hdc destination, std::int32_t x, std::int32_t y, std::int32_t width,
                              std::int32_t height, Hdc source, std::int32_t source_x,
                              std::int32_t source_y, std::uint32_t raster_operation) {
  QImage* to = Lookup(destination);
  QImage* from = Lookup(source);
  if (to == nullptr || from == nullptr || raster_operation != kSrcCopy) return 0;
  Copy(ViewOf(*to), ViewOf(*from), {source_x, source_y, source_x + width, source_y + height},
       x - source_x, y - source_y);
  return 1;
}

std::uint32_t QtSystem::GetWindowsDirectoryA(char* buffer, std::uint32_t size) {
  return WindowsDirectoryInto(config_folder_, buffer, size);
}

// Always without waiting, whatever the flags: the program asks for nothing else.
std::int32_t QtSystem::sndPlaySoundA(const char* path, std::uint32_t) {
  if (path == nullptr) return 0;
  sounds_.Play(posix::HostPathOf(path, {config_folder_, program_folder_}));
  return 1;
}

}  // namespace platform::qt
