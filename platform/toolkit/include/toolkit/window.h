#pragma once

#include <memory>

#include "drawing/scene.h"
#include "toolkit/window_events.h"

namespace platform {

class Runtime;
class WindowHost;
struct WindowDesign;

// The toolkit's side of one native window: the scene it shows and the host the port made for it.
// After every event handler the runtime has each window redraw what the handler changed.
class Window {
 public:
  Window(Runtime& runtime, const WindowDesign& design, Color background, WindowEvents& events,
         Window* parent);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  Scene& Drawing() noexcept { return scene_; }
  WindowHost& Host() noexcept { return *host_; }

  // Puts the rectangles changed since the last flush on the screen.
  void Flush();

 private:
  Runtime& runtime_;
  Scene scene_;
  std::unique_ptr<WindowHost> host_;
};

}  // namespace platform
