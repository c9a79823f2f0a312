#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "drawing/picture.h"
#include "drawing/pixels.h"
#include "toolkit/window_events.h"

namespace platform {

// What kind of native window a form or a picture box asks the port for.
struct WindowDesign {
  enum class Kind { TopLevel, Child };
  Kind kind = Kind::TopLevel;
  std::string caption;
  // Top-level windows only: a fixed dialog frame with a title bar and close box (none: no
  // border, and the window stays above others, as a full-screen one must); a button in the task
  // bar; keys pressed on its controls delivered to it.
  bool framed = false;
  bool in_task_bar = false;
  bool key_preview = false;
};

class Scene;

// A native window as a port provides it. The toolkit decides what it shows (its Scene) and tells
// it when that changes; the port only composes the scene's rectangles and puts them on screen.
class WindowHost {
 public:
  virtual ~WindowHost() = default;
  // Place and size in pixels of the inner area: on the screen for a top-level window (a frame
  // lies around it), in the parent's inner area for a child.
  virtual void Place(const PixelRect& place) = 0;
  virtual void SetVisible(bool visible) = 0;
  // The pointer over the window: the picture's first image, hot spot at its top-left corner; no
  // picture means the system's arrow.
  virtual void SetCursor(const Picture& picture) = 0;
  // Draws these areas of the scene on the screen at once, after a handler changed them.
  virtual void Redraw(std::span<const PixelRect> areas) = 0;
};

}  // namespace platform
