#pragma once

#include <cstdint>

namespace platform {

// The input a port delivers to a window, in the window's own pixels. The toolkit raises the
// program's events from it; key codes and shift states are the system's.
class WindowEvents {
 public:
  virtual ~WindowEvents() = default;
  // A key pressed while the window or anything in it has the focus, delivered to the top-level
  // window. True when the toolkit took the key, so that the focused control must not see it.
  virtual bool KeyDown(std::int16_t key_code, std::int16_t shift) = 0;
  // The user asked to close the window (its close box, or the system's close key).
  virtual void CloseRequested() = 0;
  virtual void MouseDown(std::int16_t button, std::int16_t shift, std::int32_t x,
                         std::int32_t y) = 0;
  virtual void MouseUp(std::int16_t button, std::int16_t shift, std::int32_t x, std::int32_t y) = 0;
};

}  // namespace platform
