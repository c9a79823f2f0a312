#include "platform/form.h"

#include <cmath>

#include "platform/numbers.h"
#include "platform/runtime.h"

namespace platform {

Form::Form(Runtime& runtime, const FormDesign& design)
    : runtime_(runtime),
      design_(design),
      window_state_(design.window_state),
      scale_mode_(design.scale_mode) {}

double Form::TwipsPerPixel() const {
  return runtime_.TwipsPerPixel();
}

std::int32_t Form::ClientPixels(double design_twips, std::int32_t screen_pixels) const {
  if (window_state_ == WindowState::Maximized) return screen_pixels;
  return static_cast<std::int32_t>(std::lround(design_twips / TwipsPerPixel()));
}

float Form::ScaleHeight() const {
  return ToSingle(FromPixels(ClientPixels(design_.client_height, runtime_.Screen().height)));
}

}  // namespace platform
