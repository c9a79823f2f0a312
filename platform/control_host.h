#pragma once

#include <cstdint>
#include <string>

#include "platform/pixels.h"

namespace platform {

// A label's text alignment, with the toolkit's numbers.
enum class Alignment : std::int16_t { Left = 0, Right = 1, Center = 2 };

// How the user moved a scroll bar: an arrow, a click in the trough either side of the thumb, an
// end key, or the thumb dragged to a position.
enum class ScrollAction { LineLeft, LineRight, PageLeft, PageRight, First, Last, Thumb };

// What kind of native control a label, a command button or a horizontal scroll bar asks the port
// for.
struct ControlDesign {
  enum class Kind { Label, CommandButton, HScrollBar };
  Kind kind = Kind::Label;
  std::string caption;  // UTF-8
  Alignment alignment = Alignment::Left;
  // Scroll bars only: the range and the value shown at first.
  std::int32_t min = 0;
  std::int32_t max = 32767;
  std::int32_t value = 0;
};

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

// A native control as a port provides it, inside a top-level window.
class ControlHost {
 public:
  virtual ~ControlHost() = default;
  // Place and size in pixels of the window's inner area.
  virtual void Place(const PixelRect& place) = 0;
  // A scroll bar's thumb position.
  virtual void SetValue(std::int32_t value) = 0;
  virtual void Focus() = 0;
  virtual bool HasFocus() const = 0;
};

}  // namespace platform
