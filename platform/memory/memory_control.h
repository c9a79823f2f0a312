#pragma once

#include <cstdint>
#include <vector>

#include "memory/memory_window.h"
#include "port/control_host.h"

namespace platform::memory {

// A native control in memory: it records its design, its place and what it shows, and stands in
// the port's list of controls while it lives. One control of the port has the focus at a time.
class MemoryControl final : public ControlHost {
 public:
  MemoryControl(std::vector<MemoryControl*>& list, MemoryControl*& focus,
                const ControlDesign& design, ControlEvents& events, MemoryWindow& parent);
  ~MemoryControl() override;
  MemoryControl(const MemoryControl&) = delete;
  MemoryControl& operator=(const MemoryControl&) = delete;

  void Place(const PixelRect& place) override { place_ = place; }
  void SetValue(std::int32_t value) override { value_ = value; }
  void Focus() override { focus_ = this; }
  bool HasFocus() const override { return focus_ == this; }

  const ControlDesign& Design() const noexcept { return design_; }
  const PixelRect& Placed() const noexcept { return place_; }
  // A scroll bar's thumb position as the toolkit last set it.
  std::int32_t Value() const noexcept { return value_; }
  MemoryWindow& Parent() const noexcept { return parent_; }
  ControlEvents& Events() noexcept { return events_; }

 private:
  std::vector<MemoryControl*>& list_;
  MemoryControl*& focus_;
  ControlDesign design_;
  ControlEvents& events_;
  MemoryWindow& parent_;
  PixelRect place_;
  std::int32_t value_;
};

}  // namespace platform::memory
