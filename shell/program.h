#pragma once

#include <optional>

#include "settings/dialog.h"
#include "shell/form1.h"
#include "shell/module1.h"
#include "toolkit/runtime.h"

namespace zunk {

// The program's description for the toolkit: its shared values and its two windows, each loaded
// on first use and released after its unload.
class Program final : public platform::ProgramDescription {
 public:
  explicit Program(platform::Runtime& runtime) : runtime_(runtime) {}

  platform::Form& LoadStartupForm() override;
  void ReleaseForm(platform::Form& form) override;

  Module1& module1() noexcept { return module1_; }
  // The settings window, loaded by this call if it is not.
  Dialog& LoadDialog();

  // Each window while it is loaded, or null.
  Form1* form1() noexcept { return form1_ ? &*form1_ : nullptr; }
  Dialog* dialog() noexcept { return dialog_ ? &*dialog_ : nullptr; }

 private:
  platform::Runtime& runtime_;
  Module1 module1_;
  std::optional<Form1> form1_;
  std::optional<Dialog> dialog_;
};

}  // namespace zunk
