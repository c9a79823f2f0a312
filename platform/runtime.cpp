#include "platform/runtime.h"

#include <algorithm>

#include "platform/form.h"
#include "platform/units.h"
#include "platform/window.h"

namespace platform {

Runtime::Runtime(Port& port) : port_(port), files_(port) {}

void Runtime::Start(ProgramDescription& program) {
  program_ = &program;
  Raise([&] { program.LoadStartupForm().Show(); });
}

void Runtime::Raise(const std::function<void()>& handler) {
  if (!handler) return;
  ++depth_;
  try {
    handler();
    FlushWindows();
  } catch (const ToolkitError& error) {
    port_.ReportUncaughtError(error);
    End();
  }
  --depth_;
  if (depth_ == 0) ReleaseUnloaded();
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

void Runtime::Loaded(Form& form) {
  forms_.push_back(&form);
}

void Runtime::Unloading(Form& form) {
  unloading_.push_back(&form);
}

void Runtime::Released(Form& form) {
  std::erase(forms_, &form);
  std::erase(unloading_, &form);
}

// A window is destroyed only once no handler of it runs any more. When no other window is left,
// the end of the process takes them all at once.
void Runtime::ReleaseUnloaded() {
  if (unloading_.empty() || program_ == nullptr) return;
  if (unloading_.size() == forms_.size()) End();
  while (!unloading_.empty()) {
    Form& form = *unloading_.back();
    unloading_.pop_back();
    program_->ReleaseForm(form);
  }
}

// Each handler's changes reach the screen once, when it returns.
void Runtime::FlushWindows() {
  for (Window* window : windows_) window->Flush();
}

double Runtime::TwipsPerPixel() const {
  return kTwipsPerInch / port_.Screen().dpi;
}

}  // namespace platform
