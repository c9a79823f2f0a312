#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/error.h"
#include "platform/surface.h"
#include "platform/system_services.h"

namespace platform {

class Timer;

// The screen as the toolkit lays windows out on it.
struct ScreenInfo {
  std::int32_t width = 0;   // pixels
  std::int32_t height = 0;  // pixels
  std::int32_t dpi = 96;    // logical dots per inch
};

// What a port provides to the toolkit. The toolkit calls it; the program never sees it.
class Port {
 public:
  virtual ~Port() = default;

  // The seven system functions.
  virtual SystemServices& System() = 0;
  virtual ScreenInfo Screen() const = 0;
  // The text that follows the program's path on its command line.
  virtual std::string ArgumentText() const = 0;
  // The host file a Windows path names (the settings file's path, for one).
  virtual std::filesystem::path HostPath(const std::string& windows_path) const = 0;
  // A new persistent image for a picture box.
  virtual std::unique_ptr<Surface> NewSurface(std::int32_t width, std::int32_t height,
                                              Color background) = 0;
  // Timers are armed while they live and are enabled; the port calls Timer::Fire for each
  // interval, never inside another event.
  virtual void ArmTimer(Timer& timer) = 0;
  virtual void DisarmTimer(Timer& timer) = 0;
  // Shows the user an error that no handler caught; the toolkit ends the process after it.
  virtual void ReportUncaughtError(const ToolkitError& error) = 0;
  // Stops the process. A port that must survive the end (the in-memory one) throws ProcessEnd.
  [[noreturn]] virtual void EndProcess() = 0;
};

}  // namespace platform
