/*
 * Joins a scene of images to a native window that shows it. Presses are matched to an image and
 * run that image's handler through the runtime, whose flush after a handler sends the scene's
 * changed rectangles to the host.
 */
#include "toolkit/window.h"

#include <optional>
#include <utility>

#include "port/port.h"
#include "port/window_host.h"
#include "toolkit/runtime.h"

namespace platform {

Window::Window(Runtime& runtime, const WindowDesign& design, Color background, WindowEvents& events,
               Window* parent)
    : runtime_(runtime),
      scene_(background),
      host_(runtime.HostPort({}).NewWindow(design, scene_, events,
                                           parent != nullptr ? &parent->Host() : nullptr)) {
  // Attached last, because the runtime flushes every attached window and Flush needs the host.
  runtime_.Attach(*this);
}

Window::~Window() {
  runtime_.Detach(*this);
}

void Window::SetPressHandler(std::size_t item, PressHandler handler) {
  // Growing the list leaves empty handlers for the items in between, which PressImage tolerates.
  if (item >= press_handlers_.size()) press_handlers_.resize(item + 1);
  press_handlers_[item] = std::move(handler);
}

// The handler runs on its own copy of all it needs: it may change the image controls, and so
// replace this very handler.
bool Window::PressImage(std::int16_t button, std::int16_t shift, std::int32_t x, std::int32_t y) {
  const std::optional<std::size_t> hit = scene_.HitTest(x, y);
  if (!hit) return false;
  // An image without a handler still takes the press; false means no image was hit.
  if (*hit >= press_handlers_.size() || !press_handlers_[*hit]) return true;
  const PressHandler handler = press_handlers_[*hit];
  const PixelRect bounds = scene_.PlaceOf(*hit);
  const auto at_x = static_cast<float>(x - bounds.left);
  const auto at_y = static_cast<float>(y - bounds.top);
  runtime_.RunHandler([&] { handler(button, shift, at_x, at_y); });
  return true;
}

void Window::Flush() {
  const std::span<const PixelRect> changes = scene_.Changes();
  if (changes.empty()) return;
  host_->Redraw(changes);
  // Cleared only after the redraw, which reads these rectangles; if it throws, they stay for the
  // next flush.
  scene_.ClearChanges();
}

}  // namespace platform
