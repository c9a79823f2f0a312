#include "toolkit/window.h"

#include "port/port.h"
#include "port/window_host.h"
#include "toolkit/runtime.h"

namespace platform {

Window::Window(Runtime& runtime, const WindowDesign& design, Color background, WindowEvents& events,
               Window* parent)
    : runtime_(runtime),
      scene_(background),
      host_(runtime.HostPort().NewWindow(design, scene_, events,
                                         parent != nullptr ? &parent->Host() : nullptr)) {
  runtime_.Attach(*this);
}

Window::~Window() {
  runtime_.Detach(*this);
}

void Window::Flush() {
  const std::span<const PixelRect> changes = scene_.Changes();
  if (changes.empty()) return;
  host_->Redraw(changes);
  scene_.ClearChanges();
}

}  // namespace platform
