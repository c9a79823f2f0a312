/*
 * Runs the toolkit in memory: surfaces are pixel images, windows and controls are entered in the
 * port's lists, and files land in folders of the host. The caller plays the user through the
 * Deliver methods, which all run their event inside one wrapper. EndProcess marks the port as
 * ended and throws ProcessEnd; the wrapper catches it, and later events are dropped. Screenshot
 * composes the shown windows over the system's screen.
 */
#include "memory/memory_port.h"

#include <stdlib.h>

#include <algorithm>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "posix/host_paths.h"
#include "posix/replace_file.h"
#include "toolkit/timer.h"

namespace platform::memory {
namespace {

// A persistent image in memory, reachable by the system functions through its device context.
class MemorySurface final : public Surface {
 public:
  MemorySurface(MemorySystem& system, std::int32_t width, std::int32_t height, Color background)
      : system_(system), background_(background) {
    Resize(width, height);
    dc_ = system_.Register(image_);
  }
  // The system is held by reference, so a surface must be destroyed before the port that made it.
  ~MemorySurface() override { system_.Unregister(dc_); }
  MemorySurface(const MemorySurface&) = delete;
  MemorySurface& operator=(const MemorySurface&) = delete;

  Hdc Handle() const override { return dc_; }
  PixelView Pixels() override { return image_.View(); }

  void Resize(std::int32_t width, std::int32_t height) override {
    PixelImage resized{width, height, {}};
    // Both sides are widened before the multiplication, so the pixel count is not limited to 32
    // bits.
    resized.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                          background_);
    // Copy cuts the area to both images: growing from 4 to 6 columns keeps the old 4 and leaves 2
    // in the background colour, while shrinking drops what lies outside.
    Copy(resized.View(), image_.View(), image_.View().Extent(), 0, 0);
    image_ = std::move(resized);
  }

 private:
  MemorySystem& system_;
  Color background_;
  PixelImage image_;
  Hdc dc_ = 0;
};

// The configured screen, once it is known to fit.
ScreenInfo Checked(const ScreenInfo& screen) {
  if (!ScreenFits(screen)) throw std::invalid_argument("the in-memory port cannot hold the screen");
  return screen;
}

// Named after the port, which serves whatever program runs on it.
std::filesystem::path NewTemporaryFolder() {
  std::string name =
      (std::filesystem::temp_directory_path() / "memory-port-drive-XXXXXX").string();
  // mkdtemp writes the folder's real name over the six X's in the string's own buffer, so name is
  // right to return afterwards.
  if (mkdtemp(name.data()) == nullptr) {
    throw std::system_error(errno, std::generic_category(), "the drive's root folder");
  }
  return name;
}

}  // namespace

// A side of zero passes, a negative one does not. The area is multiplied in 64 bits, so the
// product cannot overflow before it is compared.
bool ScreenFits(const ScreenInfo& screen) noexcept {
  return screen.width >= 0 && screen.height >= 0 && screen.width <= kLargestScreenSide &&
         screen.height <= kLargestScreenSide &&
         std::int64_t{screen.width} * screen.height <= kLargestScreenArea && screen.dpi >= 1 &&
         screen.dpi <= kLargestDpi;
}

// Whether the drive root was left empty is noted before the body fills it in, as the destructor
// depends on it. The screen is checked while the members are built, so a bad one throws before a
// temporary folder exists that no destructor would remove.
MemoryPort::MemoryPort(MemoryConfig config)
    : config_(std::move(config)),
      own_drive_root_(config_.drive_root.empty()),
      system_(Checked(config_.screen), config_.windows_directory, config_.desktop_rect_fails) {
  // Never the host's own root: a test's "\ZUNK.ini" must not land there.
  if (own_drive_root_) config_.drive_root = NewTemporaryFolder();
}

MemoryPort::~MemoryPort() {
  // A folder given by the configuration belongs to the caller and stays. Failure to remove the
  // port's own is ignored.
  if (!own_drive_root_) return;
  std::error_code ignored;
  std::filesystem::remove_all(config_.drive_root, ignored);
}

std::filesystem::path MemoryPort::HostPath(const std::string& windows_path) const {
  return posix::HostPathOf(windows_path, {config_.windows_directory.native()}, config_.drive_root);
}

void MemoryPort::ReplaceFile(const std::string& windows_path, std::string_view contents) {
  posix::ReplaceFile(HostPath(windows_path), contents);
}

std::unique_ptr<Surface> MemoryPort::NewSurface(std::int32_t width, std::int32_t height,
                                                Color background) {
  return std::make_unique<MemorySurface>(system_, width, height, background);
}

std::unique_ptr<WindowHost> MemoryPort::NewWindow(const WindowDesign& design, Scene& scene,
                                                  WindowEvents& events, WindowHost* parent) {
  // The parent must be a window of this kind, as the cast is not checked; a null parent stays
  // null.
  return std::make_unique<MemoryWindow>(windows_, design, scene, events,
                                        static_cast<MemoryWindow*>(parent));
}

std::unique_ptr<ControlHost> MemoryPort::NewControl(const ControlDesign& design,
                                                    ControlEvents& events, WindowHost& parent) {
  return std::make_unique<MemoryControl>(controls_, focus_, design, events,
                                         static_cast<MemoryWindow&>(parent));
}

PixelImage MemoryPort::Screenshot() const {
  PixelImage shot = system_.Screen();
  const PixelView view = shot.View();
  for (const MemoryWindow* window : windows_) {
    if (!window->Shown()) continue;
    const PixelRect area = window->Area();
    // The part on screen is moved into the window's own pixels and the offset brings it back: with
    // the window at left 100, a part starting at 120 is drawn from 20 and lands on 120.
    window->Contents().Draw(view, window->OnScreen().Moved(-area.left, -area.top), area.left,
                           area.top);
  }
  return shot;
}

void MemoryPort::DeliverKey(MemoryWindow& window, std::int16_t key_code, std::int16_t shift) {
  Deliver([&] { window.Events().KeyDown(key_code, shift); });
}

void MemoryPort::DeliverMouseDown(MemoryWindow& window, std::int16_t button, std::int32_t x,
                                  std::int32_t y) {
  Deliver([&] { window.Events().MouseDown(button, 0, x, y); });
}

void MemoryPort::DeliverMouseUp(MemoryWindow& window, std::int16_t button, std::int32_t x,
                                std::int32_t y) {
  Deliver([&] { window.Events().MouseUp(button, 0, x, y); });
}

void MemoryPort::DeliverClick(MemoryControl& control) {
  Deliver([&] { control.Events().Click(); });
}

void MemoryPort::DeliverScroll(MemoryControl& control, ScrollAction action, std::int32_t position) {
  Deliver([&] { control.Events().Scroll(action, position); });
}

void MemoryPort::DeliverClose(MemoryWindow& window) {
  Deliver([&] { window.Events().CloseRequested(); });
}

void MemoryPort::ArmTimer(Timer& timer) {
  timers_.push_back(&timer);
}

void MemoryPort::DisarmTimer(Timer& timer) {
  std::erase(timers_, &timer);
}

void MemoryPort::ReportUncaughtError(const ToolkitError& error) {
  errors_.push_back(ErrorReport{error.Number(), error.what()});
}

void MemoryPort::EndProcess(ExitStatus status) {
  // The end is recorded before the throw, so that Deliver refuses further events once the stack
  // has unwound.
  ended_ = true;
  exit_status_ = status;
  throw ProcessEnd{};
}

// Only ProcessEnd stops here; another exception goes on to the caller.
template <typename Event>
void MemoryPort::Deliver(Event&& event) {
  if (ended_) return;
  try {
    event();
  } catch (const ProcessEnd&) {
  }
}

void MemoryPort::Start(Runtime& runtime, ProgramDescription& program) {
  Deliver([&] { runtime.Start(program); });
}

void MemoryPort::DeliverTimerEvent() {
  // An index and a fresh size each round, not an iterator, because a handler that arms a timer may
  // reallocate the list. A timer added that way fires in this same pass, and the end of the
  // process stops the pass.
  for (std::size_t k = 0; k < timers_.size() && !ended_; ++k) {
    Deliver([&] { timers_[k]->Fire(); });
  }
}

}  // namespace platform::memory
