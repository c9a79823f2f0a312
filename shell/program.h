#pragma once

#include <optional>

#include "platform/runtime.h"
#include "shell/form1.h"
#include "shell/module1.h"

namespace zunk {

// The program's description for the toolkit: its shared values and its windows.
class Program final : public platform::ProgramDescription {
 public:
  explicit Program(platform::Runtime& runtime) : runtime_(runtime) {}

  platform::Form& LoadStartupForm() override;

  Module1& module1() noexcept { return module1_; }
  // Form1 while it is loaded.
  Form1* form1() noexcept { return form1_ ? &*form1_ : nullptr; }

 private:
  platform::Runtime& runtime_;
  Module1 module1_;
  std::optional<Form1> form1_;
};

}  // namespace zunk
