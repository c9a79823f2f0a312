#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace idle {

// What a source reports: the session has had no input for the watched time, and input again.
struct IdleEvents {
  std::function<void()> idle;
  std::function<void()> active;
  // The source can tell no more (its display server is gone), and why, in a few words.
  std::function<void(const std::string& why)> lost;
};

// The desktop's own account of the user's input: a source asks the display server or the
// desktop, never the input devices. It runs on the process's Qt event loop.
class IdleSource {
 public:
  virtual ~IdleSource() = default;
  // From now on, reports idle once the session has had no input for `after`, and active on the
  // first input after that; each at most once per transition.
  virtual void Watch(std::chrono::seconds after, IdleEvents events) = 0;
};

}  // namespace idle
