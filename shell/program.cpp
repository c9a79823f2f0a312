/*
 * Builds each window in place when first asked for, then returns that same one until ReleaseForm,
 * matching by address, empties it.
 */
#include "shell/program.h"

namespace zunk {

platform::Form& Program::LoadStartupForm() {
  if (!form1_) form1_.emplace(runtime_, *this);
  return *form1_;
}

Dialog& Program::LoadDialog() {
  if (!dialog_) dialog_.emplace(runtime_, module1_);
  return *dialog_;
}

void Program::ReleaseForm(platform::Form& form) {
  if (form1() == &form) form1_.reset();
  if (dialog() == &form) dialog_.reset();
}

}  // namespace zunk
