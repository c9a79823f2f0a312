#pragma once

namespace platform {

// What only the toolkit's own classes can make: a function that takes one is out of the
// program's reach, however public it has to be for the toolkit.
class ToolkitKey {
  ToolkitKey() = default;
  friend class CommandButton;
  friend class HScrollBar;
  friend class Label;
  friend class PictureBox;
  friend class Timer;
  friend class Window;
};

}  // namespace platform
