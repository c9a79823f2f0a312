#include "platform/runtime.h"

#include <algorithm>

#include "platform/form.h"
#include "platform/units.h"
#include "platform/window.h"

namespace platform {

Runtime::Runtime(Port& port) : port_(port), files_(port) {}

void Runtime::Start(ProgramDescription& program) {
  Form& startup = program.LoadStartupForm();
  Raise(startup.OnLoad);
  startup.Show();
  FlushWindows();
}

void Runtime::Raise(const std::function<void()>& handler) {
  if (!handler) return;
  try {
    handler();
    FlushWindows();
  } catch (const ToolkitError& error) {
    port_.ReportUncaughtError(error);
    End();
  }
}

void Runtime::End() {
  port_.EndProcess();
  throw ProcessEnd{};  // a port's end never returns; unwind all the same if one did
}

void Runtime::Attach(Window& window) {
  windows_.push_back(&window);
}

void Runtime::Detach(Window& window) {
  std::erase(windows_, &window);
}

// Each handler's changes reach the screen once, when it returns.
void Runtime::FlushWindows() {
  for (Window* window : windows_) window->Flush();
}

double Runtime::TwipsPerPixel() const {
  return kTwipsPerInch / port_.Screen().dpi;
}

}  // namespace platform
