// A program on the Win32 port whose start-up fails with an error no handler catches, for the
// end-to-end test of the toolkit's report of it.
#include <windows.h>

#include "toolkit/error.h"
#include "toolkit/form.h"
#include "toolkit/runtime.h"
#include "win32/win32_port.h"

namespace {

class FailingForm final : public platform::Form {
 public:
  explicit FailingForm(platform::Runtime& runtime)
      : Form(runtime, platform::FormDesign{
                          .caption = "Failing", .client_width = 3000, .client_height = 2000}) {
    OnLoad = [] { throw platform::ToolkitError(platform::ErrorCode::Overflow); };
  }
};

class FailingProgram final : public platform::ProgramDescription {
 public:
  explicit FailingProgram(platform::Runtime& runtime) : form_(runtime) {}
  platform::Form& LoadStartupForm() override { return form_; }
  void ReleaseForm(platform::Form&) override {}

 private:
  FailingForm form_;
};

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  platform::win32::Win32Port port(
      instance, platform::win32::Win32Program{.name = "Report test",
                                              .instance_lock = L"Local\\ToolkitFailingProgram"});
  platform::Runtime runtime(port);
  FailingProgram program(runtime);
  runtime.Start(program);
  return port.Run();
}
