#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "port/control_host.h"
#include "port/surface.h"
#include "port/window_host.h"
#include "toolkit/error.h"
#include "toolkit/screen_info.h"
#include "toolkit/system_services.h"

namespace platform {

class Timer;

// What a port provides to the toolkit. Only the toolkit calls it, on the one user-interface
// thread; the program never sees it, and a port knows nothing of the program.
class Port {
 public:
  virtual ~Port() = default;

  // The seven system functions, handed to the program's handlers through the runtime.
  virtual SystemServices& System() = 0;
  // The screen's size and dots per inch; read whenever a window lays itself out.
  virtual ScreenInfo Screen() const = 0;
  // The text that follows the program's path on its command line; read by start-up.
  virtual std::string ArgumentText() const = 0;
  // True when another copy of this program was already running when this one started.
  virtual bool PreviousInstance() const = 0;
  // The Windows path of the folder that holds the program file, without a trailing separator.
  virtual std::string ProgramFolder() const = 0;
  // The host file that a Windows path names; the text files read through it. It may only
  // translate the path, never touch the file.
  virtual std::filesystem::path HostPath(const std::string& windows_path) const = 0;
  // Puts contents in the place of the file a Windows path names, whole or not at all, keeping
  // what the user set up around it (its permissions, links). A failure raises a ToolkitError
  // whose detail is the system's reason alone, and leaves the file as it was.
  virtual void ReplaceFile(const std::string& windows_path, std::string_view contents) = 0;
  // A new persistent image, filled with the background colour, for a picture box being built.
  virtual std::unique_ptr<Surface> NewSurface(std::int32_t width, std::int32_t height,
                                              Color background) = 0;
  // The native window for a form (top-level) or a picture box (a child of parent's window),
  // hidden until the toolkit shows it. It shows scene and delivers its input to events; both
  // outlive it.
  virtual std::unique_ptr<WindowHost> NewWindow(const WindowDesign& design, Scene& scene,
                                                WindowEvents& events, WindowHost* parent) = 0;
  // A native control in a top-level window (parent), hidden until placed; it delivers its input
  // to events, which outlives it.
  virtual std::unique_ptr<ControlHost> NewControl(const ControlDesign& design,
                                                  ControlEvents& events, WindowHost& parent) = 0;
  // Called by an enabled timer when it is built and when it goes. While armed, the port calls
  // Timer::Fire once per interval, never inside another event.
  virtual void ArmTimer(Timer& timer) = 0;
  virtual void DisarmTimer(Timer& timer) = 0;
  // Shows the user an error that no handler caught; the toolkit ends the process right after.
  virtual void ReportUncaughtError(const ToolkitError& error) = 0;
  // Stops the process at once, when the program ends it or after an uncaught error, with that
  // status. A port that must outlive the program (the in-memory one) throws ProcessEnd instead,
  // to its own caller.
  [[noreturn]] virtual void EndProcess(ExitStatus status) = 0;
};

}  // namespace platform
