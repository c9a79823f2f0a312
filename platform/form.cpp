/*
 * Makes a top-level window from design values, sizes it in pixels when shown and passes its key
 * presses to the program's handler through the runtime.
 */
#include "platform/form.h"

#include <cmath>

#include "platform/numbers.h"
#include "platform/runtime.h"

namespace platform {

Form::Form(Runtime& runtime, const FormDesign& design)
    : runtime_(runtime),
      design_(design),
      window_state_(design.window_state),
      scale_mode_(design.scale_mode),
      window_(runtime,
              WindowDesign{.kind = WindowDesign::Kind::TopLevel,
                           .caption = design.caption,
                           .framed = design.border_style != BorderStyle::None,
                           .in_task_bar = design.show_in_taskbar,
                           .key_preview = design.key_preview},
              design.back_color, *this, nullptr) {}

double Form::TwipsPerPixel() const {
  return runtime_.TwipsPerPixel();
}

// A maximized window takes the screen's pixels and ignores its design size. Otherwise twips are
// divided and rounded to the nearest pixel: 4810 twips at 15 per pixel give 321.
std::int32_t Form::ClientPixels(double design_twips, std::int32_t screen_pixels) const {
  if (window_state_ == WindowState::Maximized) return screen_pixels;
  return static_cast<std::int32_t>(std::lround(design_twips / TwipsPerPixel()));
}

float Form::ScaleHeight() const {
  return ToSingle(FromPixels(ClientPixels(design_.client_height, runtime_.Screen().height)));
}

void Form::Show() {
  const ScreenInfo screen = runtime_.Screen();
  const std::int32_t width = ClientPixels(design_.client_width, screen.width);
  const std::int32_t height = ClientPixels(design_.client_height, screen.height);
  // The scene needs its extent before the window appears, since it cuts all drawing to it and
  // starts with an empty one.
  window_.Drawing().SetExtent(width, height);
  window_.Host().Place({0, 0, width, height});
  window_.Host().SetVisible(true);
  visible_ = true;
}

void Form::KeyDown(std::int16_t key_code, std::int16_t shift) {
  if (OnKeyDown) runtime_.Raise([&] { OnKeyDown(key_code, shift); });
}

}  // namespace platform
