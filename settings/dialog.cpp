#include "settings/dialog.h"

#include "settings/dialog_design.h"
#include "settings/settings_file.h"
#include "toolkit/ignoring_errors.h"
#include "toolkit/numbers.h"

namespace zunk {

Dialog::Dialog(platform::Runtime& runtime, Module1& module1)
    : Form(runtime, dialog_design::kForm),
      Label2(*this, dialog_design::kLabel2),
      HScroll1(*this, dialog_design::kHScroll1),
      Label3(*this, dialog_design::kLabel3),
      HScroll2(*this, dialog_design::kHScroll2),
      Label4(*this, dialog_design::kLabel4),
      HScroll3(*this, dialog_design::kHScroll3),
      Label1(0, 5,
             [this](std::int16_t index) {
               return platform::Label(*this, dialog_design::kLabel1[index]);
             }),
      OKButton(*this, dialog_design::kOKButton),
      CancelButton(*this, dialog_design::kCancelButton),
      module1_(module1) {
  OnLoad = [this] { Form_Load(); };
  OKButton.OnClick = [this] { OKButton_Click(); };
  CancelButton.OnClick = [this] { CancelButton_Click(); };
}

// A value that does not fit 16 bits, or lies outside a bar's range, leaves that bar at its
// design value.
void Dialog::Form_Load() {
  platform::IgnoringErrors([&] { HScroll1.SetValue(platform::ToInt16(module1_.StepX)); },
                           [&] { HScroll2.SetValue(platform::ToInt16(module1_.LastSlot)); },
                           [&] { HScroll3.SetValue(platform::ToInt16(module1_.BreedTime)); });
}

// The speed goes to both steps. A failed write is not caught: the toolkit reports it and ends.
void Dialog::OKButton_Click() {
  WriteSettings(module1_, runtime_.Files(), HScroll1.Value(), HScroll1.Value(), HScroll2.Value(),
                HScroll3.Value());
  Unload();
}

void Dialog::CancelButton_Click() {
  Unload();
}

}  // namespace zunk
