/*
 * Builds the play window: it loads the pictures, creates the controls that show them and connects
 * the toolkit's events to the form's handlers. The sprites lie on Picture1, while the store
 * columns lie on the form itself, three for the critters' frames and one for the cursors. The
 * game's work starts later, from Form_Load and the timer.
 */
#include "shell/form1.h"

#include <span>

#include "shell/form1_design.h"
#include "shell/program.h"

namespace zunk {
namespace {

using platform::ControlArray;
using platform::ImageControl;
using platform::ImageDesign;
using platform::Picture;

// A column of the picture store: one image per index, visible at design.
ControlArray<ImageControl> StoreColumn(platform::Container& form, int column,
                                       std::span<const Picture> pictures) {
  // The upper bound is inclusive, so three pictures give the indexes 0 to 2.
  return ControlArray<ImageControl>(
      0, static_cast<std::int16_t>(pictures.size() - 1), [&](std::int16_t index) {
        // Column 2, index 1 lands at left 4200 + 2 * 620 = 5440 and top 60 + 450 = 510.
        return ImageControl(
            form, ImageDesign{.left = form1_design::kStoreLeft +
                                      form1_design::kStoreColumn * static_cast<float>(column),
                              .top = form1_design::kStoreTop +
                                     form1_design::kStoreRow * static_cast<float>(index),
                              .visible = true,
                              .picture = pictures[static_cast<std::size_t>(index)]});
      });
}

}  // namespace

// Members are built in the order the class declares them, so store_ has to stay declared before
// the controls that take pictures from it, and Picture1 before the sprites it contains.
Form1::Form1(platform::Runtime& runtime, Program& program)
    : Form(runtime, form1_design::kForm),
      store_(LoadPictureStore()),
      Timer1(runtime, form1_design::kTimerInterval, true),
      Picture1(runtime, *this, form1_design::kPicture1),
      Image1(0, form1_design::kLastSprite,
             [&](std::int16_t) {
               // Every sprite starts hidden with the same picture, so the index is not needed
               // here.
               return ImageControl(
                   Picture1,
                   ImageDesign{
                       .left = 0, .top = 0, .visible = false, .picture = store_.critters[0][0]});
             }),
      Image2(StoreColumn(*this, 0, store_.critters[0])),
      Image3(StoreColumn(*this, 1, store_.critters[1])),
      Image4(StoreColumn(*this, 2, store_.critters[2])),
      M_Icon(StoreColumn(*this, 3, store_.cursors)),
      program_(program),
      module1_(program.module1()) {
  OnLoad = [this] { Form_Load(); };
  Timer1.OnTimer = [this] { Timer1_Timer(); };
  OnKeyDown = [this](std::int16_t key_code, std::int16_t shift) { Form_KeyDown(key_code, shift); };
  for (std::int16_t i = Image1.LBound(); i <= Image1.UBound(); ++i) {
    // The index is captured by value, because the handler runs long after the loop has ended; it
    // tells Image1_MouseDown which colony slot was hit.
    Image1(i).SetOnMouseDown([this, i](std::int16_t button, std::int16_t shift, float x, float y) {
      Image1_MouseDown(i, button, shift, x, y);
    });
  }
  Picture1.OnMouseDown = [this](std::int16_t button, std::int16_t shift, float x, float y) {
    Picture1_MouseDown(button, shift, x, y);
  };
  Picture1.OnMouseUp = [this](std::int16_t button, std::int16_t shift, float x, float y) {
    Picture1_MouseUp(button, shift, x, y);
  };
}

}  // namespace zunk
