#pragma once

#include <cstdint>

namespace platform {

// How the user moved a scroll bar: an arrow, a click in the trough either side of the thumb, an
// end key, or the thumb dragged to a position.
enum class ScrollAction { LineLeft, LineRight, PageLeft, PageRight, First, Last, Thumb };

// The input a port delivers for a native control. The toolkit decides what it does: a port only
// reports.
class ControlEvents {
 public:
  virtual ~ControlEvents() = default;
  // The user clicked a command button (mouse, or the space bar while it has the focus).
  virtual void Click() = 0;
  // The user moved a scroll bar; position matters for Thumb only.
  virtual void Scroll(ScrollAction action, std::int32_t position) = 0;
};

}  // namespace platform
