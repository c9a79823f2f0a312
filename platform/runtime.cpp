#include "platform/runtime.h"

#include "platform/form.h"
#include "platform/units.h"

namespace platform {

Runtime::Runtime(Port& port) : port_(port), files_(port) {}

void Runtime::Start(ProgramDescription& program) {
  Form& startup = program.LoadStartupForm();
  Raise(startup.OnLoad);
  startup.Show();
}

void Runtime::Raise(const std::function<void()>& handler) {
  if (!handler) return;
  try {
    handler();
  } catch (const ToolkitError& error) {
    port_.ReportUncaughtError(error);
    End();
  }
}

void Runtime::End() {
  port_.EndProcess();
  throw ProcessEnd{};  // a port's end never returns; unwind all the same if one did
}

double Runtime::TwipsPerPixel() const {
  return kTwipsPerInch / port_.Screen().dpi;
}

}  // namespace platform
