#include "toolkit/form.h"

#include <algorithm>

#include "port/control_host.h"
#include "port/window_host.h"
#include "toolkit/numbers.h"
#include "toolkit/runtime.h"

namespace platform {
namespace {

constexpr std::int16_t kKeyTab = 9;
constexpr std::int16_t kKeyReturn = 13;
constexpr std::int16_t kKeyEscape = 27;
constexpr std::int16_t kShiftMask = 1;

}  // namespace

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
              design.back_color, *this, nullptr) {
  runtime_.Loaded(*this);
}

Form::~Form() {
  runtime_.Released(*this);
}

double Form::TwipsPerPixel() const {
  return runtime_.TwipsPerPixel();
}

std::int32_t Form::ClientPixels(double design_twips, std::int32_t screen_pixels) const {
  if (window_state_ == WindowState::Maximized) return screen_pixels;
  return PixelsOf(design_twips, TwipsPerPixel());
}

float Form::ScaleHeight() const {
  return ToSingle(FromPixels(ClientPixels(design_.client_height, runtime_.Screen().height)));
}

// A maximized window covers the screen; any other opens at its design place.
PixelRect Form::ClientPlace() const {
  const ScreenInfo screen = runtime_.Screen();
  const std::int32_t left = ClientPixels(design_.client_left, 0);
  const std::int32_t top = ClientPixels(design_.client_top, 0);
  return {left, top, left + ClientPixels(design_.client_width, screen.width),
          top + ClientPixels(design_.client_height, screen.height)};
}

void Form::Show() {
  if (!load_raised_) {
    load_raised_ = true;
    runtime_.RunHandler(OnLoad);
  }
  if (unloaded_) return;
  const PixelRect place = ClientPlace();
  window_.Contents().SetExtent(place.right - place.left, place.bottom - place.top);
  window_.Host().Place(place);
  window_.Host().SetVisible(true);
  visible_ = true;
  if (!tab_stops_.empty()) tab_stops_.front().host->Focus();
}

void Form::Unload() {
  if (unloaded_) return;
  unloaded_ = true;
  visible_ = false;
  runtime_.Unloading(*this);
}

void Form::AddTabStop(std::int16_t tab_index, ControlHost& host, std::function<void()> enter) {
  const auto after = std::upper_bound(
      tab_stops_.begin(), tab_stops_.end(), tab_index,
      [](std::int16_t index, const TabStop& stop) { return index < stop.tab_index; });
  tab_stops_.insert(after, TabStop{tab_index, &host, std::move(enter)});
}

const Form::TabStop* Form::Focused() const {
  const auto focused = std::find_if(tab_stops_.begin(), tab_stops_.end(),
                                    [](const TabStop& stop) { return stop.host->HasFocus(); });
  return focused == tab_stops_.end() ? nullptr : &*focused;
}

// One handler from the toolkit's side: a key handler that unloads the window leaves it in place
// until the key has been dealt with, and then no control of it moves.
bool Form::KeyDown(std::int16_t key_code, std::int16_t shift) {
  bool taken = false;
  runtime_.RunHandler([&] {
    if (OnKeyDown && (design_.key_preview || Focused() == nullptr)) OnKeyDown(key_code, shift);
    if (!unloaded_) taken = Navigate(key_code, shift);
  });
  return taken;
}

// The keys that move between controls: Tab and Shift+Tab cycle the focus in tab order, Enter acts
// on the focused control only, and Escape does nothing, since no button is the window's default
// or cancel button.
bool Form::Navigate(std::int16_t key_code, std::int16_t shift) {
  if (tab_stops_.empty()) return false;
  switch (key_code) {
    case kKeyTab: MoveFocus((shift & kShiftMask) != 0 ? -1 : 1); return true;
    case kKeyReturn:
      if (const TabStop* focused = Focused(); focused != nullptr && focused->enter) {
        focused->enter();
      }
      return true;
    case kKeyEscape: return true;
    default: return false;
  }
}

void Form::MoveFocus(int direction) {
  const auto count = static_cast<std::ptrdiff_t>(tab_stops_.size());
  const TabStop* focused = Focused();
  std::ptrdiff_t next = direction > 0 ? 0 : count - 1;
  if (focused != nullptr) next = ((focused - tab_stops_.data()) + direction + count) % count;
  tab_stops_[static_cast<std::size_t>(next)].host->Focus();
}

// The close box unloads the window; no handler is asked first.
void Form::CloseRequested() {
  runtime_.RunHandler([this] { Unload(); });
}

}  // namespace platform
