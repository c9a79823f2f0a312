#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/port.h"
#include "platform/random_source.h"
#include "platform/text_files.h"

namespace platform {

class Form;
class Window;

// What the toolkit's start routine needs of a program: its start-up window, loaded on demand.
class ProgramDescription {
 public:
  virtual ~ProgramDescription() = default;
  virtual Form& LoadStartupForm() = 0;
};

// The toolkit's run-time services for one running program. The program holds it for its whole
// life; two runtimes on two ports are two independent programs.
class Runtime {
 public:
  explicit Runtime(Port& port);

  // Loads the start-up window, raises its Load event and, unless the handler ended the process,
  // shows it. Called once by the port's process entry.
  void Start(ProgramDescription& program);

  // Runs one event handler. An error it does not catch is reported and ends the process.
  void Raise(const std::function<void()>& handler);

  // The command-line argument text: what follows the program's path.
  std::string Command() const { return port_.ArgumentText(); }
  // The next value of the random source, 0 <= r < 1.
  float Rnd() noexcept { return random_.Next(); }
  // Ends the process at once; no later handler runs.
  [[noreturn]] void End();

  SystemServices& System() { return port_.System(); }
  TextFiles& Files() noexcept { return files_; }
  ScreenInfo Screen() const { return port_.Screen(); }
  double TwipsPerPixel() const;

  // For the toolkit's own controls only.
  Port& HostPort() noexcept { return port_; }
  void Attach(Window& window);
  void Detach(Window& window);

 private:
  void FlushWindows();

  Port& port_;
  RandomSource random_;
  std::vector<Window*> windows_;
  TextFiles files_;
};

}  // namespace platform
