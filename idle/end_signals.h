#pragma once

#include <QSocketNotifier>
#include <functional>

namespace idle {

// SIGTERM, SIGINT and SIGHUP, taken on the event loop through a signalfd rather than in a
// handler. Made before any thread starts, since the signals are blocked for the whole process;
// a child unblocks them with Unblock.
class EndSignals {
 public:
  explicit EndSignals(std::function<void()> ended);
  ~EndSignals();
  EndSignals(const EndSignals&) = delete;
  EndSignals& operator=(const EndSignals&) = delete;

  // For a child between fork and exec: the signals as a program expects them.
  static void Unblock();

 private:
  int fd_;
  QSocketNotifier notifier_;
};

}  // namespace idle
