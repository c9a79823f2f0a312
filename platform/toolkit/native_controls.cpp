/*
 * Builds labels, push buttons and horizontal scroll bars on native controls that the port makes,
 * placing each in pixels worked out from its design twips. Every control passes a listener along
 * with its design: labels share one that ignores events, while buttons and scroll bars pass
 * themselves, so native events come back to Click and Scroll. These two also register with the
 * form as tab stops. A scroll bar holds its own value and sends it to the native control after
 * each change.
 */
#include "toolkit/native_controls.h"

#include <algorithm>

#include "port/control_host.h"
#include "port/port.h"
#include "toolkit/error.h"
#include "toolkit/form.h"
#include "toolkit/runtime.h"
#include "toolkit/units.h"

namespace platform {
namespace {

// Labels deliver nothing, so all of them share one listener that ignores everything.
class NoEvents final : public ControlEvents {
 public:
  void Click() override {}
  void Scroll(ScrollAction, std::int32_t) override {}
};

NoEvents no_events;

std::unique_ptr<ControlHost> NewHost(ToolkitKey key, Form& form, const ControlDesign& design,
                                     const ControlPlace& place, ControlEvents& events) {
  std::unique_ptr<ControlHost> host =
      form.HostRuntime(key).HostPort(key).NewControl(design, events, form.OwnWindow().Host());
  const double twips_per_pixel = form.TwipsPerPixel();
  const std::int32_t left = PixelsOf(place.left, twips_per_pixel);
  const std::int32_t top = PixelsOf(place.top, twips_per_pixel);
  // Width and height are converted apart from the position: at 15 twips per pixel, left 150 and
  // width 300 span pixels 10 to 30.
  host->Place({left, top, left + PixelsOf(place.width, twips_per_pixel),
               top + PixelsOf(place.height, twips_per_pixel)});
  return host;
}

}  // namespace

Label::Label(Form& form, const LabelDesign& design)
    : caption_(design.caption),
      alignment_(design.alignment),
      host_(NewHost({}, form,
                    ControlDesign{.kind = ControlDesign::Kind::Label,
                                  .caption = design.caption,
                                  .alignment = design.alignment},
                    design.place, no_events)) {}

// Defaulted here because destroying host_ needs the complete ControlHost. Moving is possible since
// the native label refers to the shared listener, not to this object.
Label::Label(Label&&) noexcept = default;
Label::~Label() = default;

CommandButton::CommandButton(Form& form, const CommandButtonDesign& design)
    : runtime_(form.HostRuntime({})),
      caption_(design.caption),
      host_(NewHost(
          {}, form,
          ControlDesign{.kind = ControlDesign::Kind::CommandButton, .caption = design.caption},
          design.place, *this)) {
  // The form keeps the host's address and a callback holding this, so the button must stay at one
  // address.
  form.AddTabStop(design.tab_index, *host_, [this] { Click(); });
}

CommandButton::~CommandButton() = default;

bool CommandButton::HasFocus() const {
  return host_->HasFocus();
}

void CommandButton::Click() {
  runtime_.RunHandler(OnClick);
}

HScrollBar::HScrollBar(Form& form, const ScrollBarDesign& design)
    : design_(design),
      value_(design.value),
      host_(NewHost({}, form,
                    ControlDesign{.kind = ControlDesign::Kind::HScrollBar,
                                  .min = design.min,
                                  .max = design.max,
                                  .value = design.value},
                    design.place, *this)) {
  // With no enter callback, Enter has no action of its own here.
  form.AddTabStop(design.tab_index, *host_, nullptr);
}

HScrollBar::~HScrollBar() = default;

bool HScrollBar::HasFocus() const {
  return host_->HasFocus();
}

// Unlike a user's scroll, which is clamped, a value out of range is refused before anything
// changes.
void HScrollBar::SetValue(std::int16_t value) {
  if (value < design_.min || value > design_.max) {
    throw ToolkitError(ErrorCode::InvalidPropertyValue);
  }
  Show(value);
}

void HScrollBar::Scroll(ScrollAction action, std::int32_t position) {
  // Steps are summed in 32 bits, so 32760 + 100 gives 32860, which Show then cuts to the maximum.
  const std::int32_t value = value_;
  switch (action) {
    case ScrollAction::LineLeft: Show(value - design_.small_change); break;
    case ScrollAction::LineRight: Show(value + design_.small_change); break;
    case ScrollAction::PageLeft: Show(value - design_.large_change); break;
    case ScrollAction::PageRight: Show(value + design_.large_change); break;
    case ScrollAction::First: Show(design_.min); break;
    case ScrollAction::Last: Show(design_.max); break;
    case ScrollAction::Thumb: Show(position); break;
  }
}

// A move past either end stops at that end.
void HScrollBar::Show(std::int32_t value) {
  // The cast loses nothing, as both bounds are 16-bit; std::clamp requires min not to exceed max.
  value_ = static_cast<std::int16_t>(std::clamp<std::int32_t>(value, design_.min, design_.max));
  host_->SetValue(value_);
}

}  // namespace platform
