#pragma once

#include <functional>
#include <string>
#include <vector>

#include "toolkit/error.h"
#include "toolkit/random_source.h"
#include "toolkit/screen_info.h"
#include "toolkit/system_services.h"
#include "toolkit/text_files.h"
#include "toolkit/toolkit_key.h"

namespace platform {

class Form;
class Port;
class Window;

// What the toolkit's start routine needs of a program: its start-up window, loaded on demand, and
// the release of a window once it is unloaded.
class ProgramDescription {
 public:
  virtual ~ProgramDescription() = default;
  virtual Form& LoadStartupForm() = 0;
  // Destroys the unloaded window; a later use loads a new one.
  virtual void ReleaseForm(Form& form) = 0;
};

// The toolkit's run-time services for one running program. The program holds it for its whole
// life; two runtimes on two ports are two independent programs.
class Runtime {
 public:
  explicit Runtime(Port& port);

  // Loads the start-up window, raises its Load event and, unless the handler ended the process
  // or unloaded the window, shows it. Called once by the port's process entry.
  void Start(ProgramDescription& program);

  // Runs one event handler. An error it does not catch is reported and ends the process. When
  // the outermost handler returns, the windows it unloaded are released, and the process ends if
  // no window is left.
  void RunHandler(const std::function<void()>& handler);

  // The command-line argument text: what follows the program's path.
  std::string Command() const;
  // True when another copy of the program is running.
  bool PrevInstance() const;
  // The folder of the program file, without a trailing separator.
  std::string Path() const;
  // The next value of the random source, 0 <= r < 1.
  float Rnd() noexcept { return random_.Next(); }
  // Ends the process at once; no later handler runs.
  [[noreturn]] void End();

  SystemServices& System();
  TextFiles& Files() noexcept { return files_; }
  ScreenInfo Screen() const;
  double TwipsPerPixel() const;

  Port& HostPort(ToolkitKey) noexcept { return port_; }
  void Attach(Window& window);
  void Detach(Window& window);
  void Loaded(Form& form);
  void Unloading(Form& form);
  void Released(Form& form);

 private:
  void FlushWindows();
  void ReleaseUnloaded();
  [[noreturn]] void ReportAndEnd(const ToolkitError& error);
  [[noreturn]] void EndWith(ExitStatus status);

  Port& port_;
  ProgramDescription* program_ = nullptr;
  int depth_ = 0;  // handlers running, one inside another
  std::vector<Form*> forms_;
  std::vector<Form*> unloading_;
  RandomSource random_;
  std::vector<Window*> windows_;
  TextFiles files_;
};

}  // namespace platform
