#pragma once

#include <cstdint>
#include <string>

#include "drawing/pixels.h"
#include "toolkit/alignment.h"
#include "toolkit/control_events.h"

namespace platform {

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
