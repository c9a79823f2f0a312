/*
 * Enters the control in the port's list while it lives; on destruction it leaves the list and
 * gives up the shared focus pointer, so that neither is left dangling.
 */
#include "memory/memory_control.h"

#include <algorithm>

namespace platform::memory {

MemoryControl::MemoryControl(std::vector<MemoryControl*>& list, MemoryControl*& focus,
                             const ControlDesign& design, ControlEvents& events,
                             MemoryWindow& parent)
    : list_(list),
      focus_(focus),
      design_(design),
      events_(events),
      parent_(parent),
      value_(design.value) {
  list_.push_back(this);
}

MemoryControl::~MemoryControl() {
  if (focus_ == this) focus_ = nullptr;
  std::erase(list_, this);
}

}  // namespace platform::memory
