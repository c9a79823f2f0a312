#pragma once

#include <windows.h>

#include <set>
#include <string>
#include <vector>

#include "port/port.h"
#include "win32/cursors.h"
#include "win32/win32_system.h"
#include "win32/win32_window.h"

namespace platform::win32 {

// What the port needs to know of the program it runs, from the program's entry.
struct Win32Program {
  // The program's name: the title of its error report.
  const char* name = "";
  // The name of the lock that lets one copy of the program run at a time.
  const wchar_t* instance_lock = L"";
  // The resource number of the program's icon, shown by its windows.
  int icon_resource = 0;
  // One character of each kind the program's captions use; the controls' font must have them.
  const wchar_t* caption_sample = L"";
};

// The toolkit on Windows: real windows, GDI device contexts, system timers and message boxes.
class Win32Port final : public Port {
 public:
  // repaint: what a window puts on the screen after a handler; only a benchmark asks for the
  // whole window, to measure what redrawing just the changed rectangles saves.
  Win32Port(HINSTANCE instance, const Win32Program& program,
            Repaint repaint = Repaint::ChangedAreas);
  ~Win32Port() override;
  Win32Port(const Win32Port&) = delete;
  Win32Port& operator=(const Win32Port&) = delete;

  SystemServices& System() override { return system_; }
  ScreenInfo Screen() const override { return screen_; }
  std::string ArgumentText() const override;
  bool PreviousInstance() const override { return previous_instance_; }
  std::string ProgramFolder() const override;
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

  // Delivers the system's messages until the process ends.
  int Run();

 private:
  static LRESULT CALLBACK TimerProcedure(HWND window, UINT message, WPARAM w, LPARAM l);

  HINSTANCE instance_;
  std::string name_;
  // Taken before anything else, so that of two copies started together only one runs; held until
  // the process ends.
  HANDLE instance_mutex_;
  bool previous_instance_;
  Repaint repaint_;
  // Read once: the toolkit asks for it on every move of a sprite, and the system call is slow.
  ScreenInfo screen_;
  Win32System system_;
  Cursors cursors_;
  ATOM window_class_;
  HWND timers_window_;
  HWND owner_window_;  // never shown: the owner of framed windows kept out of the task bar
  HFONT font_;         // the controls' font
  std::set<Timer*> timers_;
};

}  // namespace platform::win32
