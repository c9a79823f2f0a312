#include "shell/program.h"

namespace zunk {

platform::Form& Program::LoadStartupForm() {
  if (!form1_) form1_.emplace(runtime_, module1_);
  return *form1_;
}

}  // namespace zunk
