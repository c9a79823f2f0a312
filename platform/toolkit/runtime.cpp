#include "toolkit/runtime.h"

#include <algorithm>
#include <filesystem>
#include <new>

#include "port/port.h"
#include "toolkit/form.h"
#include "toolkit/units.h"
#include "toolkit/window.h"

namespace platform {

Runtime::Runtime(Port& port) : port_(port), files_(port) {}

void Runtime::Start(ProgramDescription& program) {
  program_ = &program;
  RunHandler([&] { program.LoadStartupForm().Show(); });
}

namespace {

// Counts a running handler for as long as it runs, however it leaves.
class Nesting {
 public:
  explicit Nesting(int& depth) noexcept : depth_(depth) { ++depth_; }
  ~Nesting() { --depth_; }
  Nesting(const Nesting&) = delete;
  Nesting& operator=(const Nesting&) = delete;

 private:
  int& depth_;
};

// What a handler let escape, as an error of the toolkit's own table.
ToolkitError Uncaught() {
  try {
    throw;
  } catch (const ToolkitError& error) {
    return error;
  } catch (const std::bad_alloc&) {
    return ToolkitError(ErrorCode::OutOfMemory);
  } catch (const std::filesystem::filesystem_error& error) {
    return ToolkitError(ErrorCode::PathFileAccessError,
                        error.path1().string() + ": " + error.code().message());
  } catch (const std::exception& error) {
    return ToolkitError(ErrorCode::InternalError, error.what());
  } catch (...) {
    return ToolkitError(ErrorCode::InternalError);
  }
}

}  // namespace

void Runtime::RunHandler(const std::function<void()>& handler) {
  if (!handler) return;
  {
    const Nesting nesting(depth_);
    try {
      handler();
      FlushWindows();
    } catch (const ProcessEnd&) {
      throw;
    } catch (...) {
      ReportAndEnd(Uncaught());
    }
  }
  if (depth_ == 0) ReleaseUnloaded();
}

std::string Runtime::Command() const {
  return port_.ArgumentText();
}

bool Runtime::PrevInstance() const {
  return port_.PreviousInstance();
}

std::string Runtime::Path() const {
  return port_.ProgramFolder();
}

SystemServices& Runtime::System() {
  return port_.System();
}

ScreenInfo Runtime::Screen() const {
  return port_.Screen();
}

void Runtime::End() {
  EndWith(ExitStatus::Normal);
}

// The process ends whatever happens inside the report: a report that fails too leaves nothing to
// tell the user with.
void Runtime::ReportAndEnd(const ToolkitError& error) {
  try {
    port_.ReportUncaughtError(error);
  } catch (...) {
  }
  EndWith(ExitStatus::AfterError);
}

void Runtime::EndWith(ExitStatus status) {
  port_.EndProcess(status);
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
