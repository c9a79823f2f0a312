#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "drawing/scene.h"
#include "toolkit/window_events.h"

namespace platform {

class Runtime;

// A press on an image control: button, shift state, and the place relative to the control.
using PressHandler = std::function<void(std::int16_t button, std::int16_t shift, float x, float y)>;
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

  // The scene the window shows.
  Scene& Contents() noexcept { return scene_; }
  WindowHost& Host() noexcept { return *host_; }

  // Puts the rectangles changed since the last flush on the screen.
  void Flush();

  // What a press on the scene's image control runs; none leaves the press unhandled.
  void SetPressHandler(std::size_t item, PressHandler handler);
  // Raises the press handler of the topmost shown image control at the window's pixel (x, y).
  // False when none lies there, so that the window itself takes the press.
  bool PressImage(std::int16_t button, std::int16_t shift, std::int32_t x, std::int32_t y);

 private:
  Runtime& runtime_;
  Scene scene_;
  std::unique_ptr<WindowHost> host_;
  std::vector<PressHandler> press_handlers_;  // by image control
};

}  // namespace platform
