#pragma once

#include "shell/module1.h"
#include "toolkit/control_array.h"
#include "toolkit/form.h"
#include "toolkit/native_controls.h"
#include "toolkit/runtime.h"

namespace zunk {

// The settings window: speed, number of critters and breeding time on three scroll bars; OK
// stores them in the settings file.
class Dialog final : public platform::Form {
 public:
  Dialog(platform::Runtime& runtime, Module1& module1);

  // Controls, built from the design data.
  platform::Label Label2;
  platform::HScrollBar HScroll1;  // speed: StepX and StepY
  platform::Label Label3;
  platform::HScrollBar HScroll2;  // LastSlot
  platform::Label Label4;
  platform::HScrollBar HScroll3;  // BreedTime
  platform::ControlArray<platform::Label> Label1;
  platform::CommandButton OKButton;
  platform::CommandButton CancelButton;

 private:
  // Event handlers.
  void Form_Load();
  void OKButton_Click();
  void CancelButton_Click();

  Module1& module1_;
};

}  // namespace zunk
