#pragma once

#include "toolkit/form.h"
#include "toolkit/runtime.h"

namespace bench {

// One empty borderless window over the whole screen, which any key ends: what the toolkit itself
// costs on a port, the baseline the saver's peak memory is set against.
class EmptyForm final : public platform::Form {
 public:
  explicit EmptyForm(platform::Runtime& runtime)
      : Form(runtime, platform::FormDesign{.caption = "Empty window",
                                           .border_style = platform::BorderStyle::None,
                                           .show_in_taskbar = false,
                                           .window_state = platform::WindowState::Maximized}) {
    OnKeyDown = [&runtime](std::int16_t, std::int16_t) { runtime.End(); };
  }
};

class EmptyProgram final : public platform::ProgramDescription {
 public:
  explicit EmptyProgram(platform::Runtime& runtime) : form_(runtime) {}
  platform::Form& LoadStartupForm() override { return form_; }
  void ReleaseForm(platform::Form&) override {}

 private:
  EmptyForm form_;
};

}  // namespace bench
