#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "memory/memory_control.h"
#include "memory/memory_system.h"
#include "memory/memory_window.h"
#include "port/port.h"
#include "toolkit/runtime.h"

namespace platform::memory {

// The largest screen the port holds in memory: sides no picture box exceeds, 64 million pixels
// in all, and up to 30 times the usual dots per inch.
inline constexpr std::int32_t kLargestScreenSide = 32767;
inline constexpr std::int64_t kLargestScreenArea = std::int64_t{1} << 26;
inline constexpr std::int32_t kLargestDpi = 2880;
bool ScreenFits(const ScreenInfo& screen) noexcept;

struct MemoryConfig {
  ScreenInfo screen{1024, 768, 96};
  // A real folder standing for the Windows directory; empty makes its lookup fail.
  std::filesystem::path windows_directory;
  // The real folder standing for the current drive's root, where "\ZUNK.ini" lands; empty: a
  // new temporary folder of the port's own, removed with it.
  std::filesystem::path drive_root;
  std::string arguments;
  // Another copy of the program is running.
  bool previous_instance = false;
  // The Windows path of the program's folder.
  std::string program_folder = "C:\\Program Files\\zunk";
  // GetWindowRect leaves the desktop's rectangle unfilled.
  bool desktop_rect_fails = false;
};

struct ErrorReport {
  std::int32_t number = 0;
  std::string message;
};

// The in-memory port: the program runs on a simulated screen, with real files, and its caller
// drives it: it starts the program, delivers timer events one at a time and observes the end of
// the process instead of being killed by it. Tests, the simulator and the benchmarks run on it.
class MemoryPort final : public Port {
 public:
  // A screen that does not fit raises std::invalid_argument.
  explicit MemoryPort(MemoryConfig config);
  ~MemoryPort() override;
  MemoryPort(const MemoryPort&) = delete;
  MemoryPort& operator=(const MemoryPort&) = delete;

  SystemServices& System() override { return system_; }
  ScreenInfo Screen() const override { return config_.screen; }
  std::string ArgumentText() const override { return config_.arguments; }
  bool PreviousInstance() const override { return config_.previous_instance; }
  std::string ProgramFolder() const override { return config_.program_folder; }
  std::filesystem::path HostPath(const std::string& windows_path) const override;
  void ReplaceFile(const std::string& windows_path, std::string_view contents) override;
  std::unique_ptr<Surface> NewSurface(std::int32_t width, std::int32_t height,
                                      Color background) override;
  std::unique_ptr<WindowHost> NewWindow(const WindowDesign& design, Scene& scene,
                                        WindowEvents& events, WindowHost* parent) override;
  std::unique_ptr<ControlHost> NewControl(const ControlDesign& design, ControlEvents& events,
                                          WindowHost& parent) override;
  void ArmTimer(Timer& timer) override;
  void DisarmTimer(Timer& timer) override;
  void ReportUncaughtError(const ToolkitError& error) override;
  [[noreturn]] void EndProcess(ExitStatus status) override;

  // Runs the toolkit's start routine for the program.
  void Start(Runtime& runtime, ProgramDescription& program);
  // Delivers one interval to every armed timer, unless the process has ended.
  void DeliverTimerEvent();

  // Delivers input to a window, as the system would.
  void DeliverKey(MemoryWindow& window, std::int16_t key_code, std::int16_t shift);
  void DeliverMouseDown(MemoryWindow& window, std::int16_t button, std::int32_t x, std::int32_t y);
  void DeliverMouseUp(MemoryWindow& window, std::int16_t button, std::int32_t x, std::int32_t y);
  // The user clicks a command button, moves a scroll bar, or closes a window by its close box.
  void DeliverClick(MemoryControl& control);
  void DeliverScroll(MemoryControl& control, ScrollAction action, std::int32_t position = 0);
  void DeliverClose(MemoryWindow& window);

  // The windows the toolkit made and still holds, in the order it made them.
  const std::vector<MemoryWindow*>& Windows() const noexcept { return windows_; }
  // The native controls, in the order the toolkit made them, and the one with the focus.
  const std::vector<MemoryControl*>& Controls() const noexcept { return controls_; }
  MemoryControl* Focused() const noexcept { return focus_; }
  // What the screen shows: the desktop with every shown window composed over it, in order.
  PixelImage Screenshot() const;

  bool Ended() const noexcept { return ended_; }
  // How the process ended; Normal while it runs.
  ExitStatus Status() const noexcept { return exit_status_; }
  const std::vector<ErrorReport>& Errors() const noexcept { return errors_; }
  MemorySystem& Memory() noexcept { return system_; }

 private:
  template <typename Event>
  void Deliver(Event&& event);

  MemoryConfig config_;
  bool own_drive_root_;
  MemorySystem system_;
  std::vector<Timer*> timers_;
  std::vector<MemoryWindow*> windows_;
  std::vector<MemoryControl*> controls_;
  MemoryControl* focus_ = nullptr;
  std::vector<ErrorReport> errors_;
  bool ended_ = false;
  ExitStatus exit_status_ = ExitStatus::Normal;
};

}  // namespace platform::memory
