#pragma once

#include <QApplication>
#include <QFont>
#include <QPoint>
#include <QTimer>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "port/port.h"
#include "posix/instance_lock.h"
#include "qt/cursors.h"
#include "qt/qt_start.h"
#include "qt/qt_system.h"

namespace platform::qt {

class Stage;

// What the port needs to know of the program it runs, from the program's entry.
struct QtProgram {
  // The program's name: its settings' folder in the user's configuration folder, its windows'
  // class, its error report's title and the start of its messages.
  const char* name = "";
  // The name of the lock that lets one copy of the program run at a time for a user.
  const char* instance_lock = "";
  // One character of each kind the program's captions use; the controls' font must have them.
  const char32_t* caption_sample = U"";
  // Where the installed program's files lie, from the executable's folder (../share/zunk from
  // bin/); a program run from its build tree has them beside it.
  const char* data_folder = "";
  // Whether a start with this command line shows windows with a frame (a dialog); none when
  // the program's starts show none.
  bool (*framed_windows)(int argc, char** argv) = nullptr;
};

// The toolkit on a Linux desktop with Qt 6 Widgets: the application, widgets, Qt's timers, and
// message boxes. One pixel of a window is one pixel of the screen, whatever the screen's scale;
// the dialog's layout follows the screen's logical dots per inch.
class QtPort final : public Port {
 public:
  // argc and argv as main received them.
  QtPort(int argc, char** argv, const QtProgram& program);
  ~QtPort() override;
  QtPort(const QtPort&) = delete;
  QtPort& operator=(const QtPort&) = delete;

  SystemServices& System() override { return system_; }
  ScreenInfo Screen() const override { return screen_; }
  std::string ArgumentText() const override { return arguments_; }
  bool PreviousInstance() const override { return lock_.HeldElsewhere(); }
  std::string ProgramFolder() const override { return program_folder_; }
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

  // Delivers the system's events until the process ends.
  int Run();

 private:
  // A timer may go inside its own event, so Qt deletes it once that is over.
  struct LaterDeletion {
    void operator()(QObject* object) const { object->deleteLater(); }
  };

  // Taken before anything else, so that of two copies started together only one runs; held until
  // the process ends.
  posix::InstanceLock lock_;
  // Why the session bus is not asked, or empty: set before Qt can wait on it.
  std::string silent_bus_;
  std::string name_;
  std::string arguments_;
  QtStart start_;
  QApplication application_;
  // Read once: the toolkit asks for it on every move of a sprite.
  ScreenInfo screen_;
  QPoint screen_origin_;
  std::string config_folder_;
  std::string program_folder_;
  QtSystem system_;
  // Where the picture boxes compose, when the display shares memory with this program.
  std::unique_ptr<Stage> stage_;
  Cursors cursors_;
  const char32_t* caption_sample_;
  std::optional<QFont> font_;  // the controls' font, found for the first control
  std::map<Timer*, std::unique_ptr<QTimer, LaterDeletion>> timers_;
};

}  // namespace platform::qt
