/*
 * Turns the ending signals into ordinary event loop work: they are blocked first, so that they
 * stay pending for the signalfd, whose notifier drains them and then calls back.
 */
#include "idle/end_signals.h"

#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

namespace idle {
namespace {

sigset_t EndSet() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGHUP);
  return set;
}

int BlockedSignalFd() {
  const sigset_t set = EndSet();
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
  return signalfd(-1, &set, SFD_CLOEXEC | SFD_NONBLOCK);
}

}  // namespace

EndSignals::EndSignals(std::function<void()> ended)
    : fd_(BlockedSignalFd()), notifier_(fd_, QSocketNotifier::Read) {
  QObject::connect(&notifier_, &QSocketNotifier::activated, [this, ended = std::move(ended)] {
    signalfd_siginfo info{};
    // The descriptor is non-blocking, so the read fails once nothing is pending; several signals
    // waiting together end in one call.
    while (read(fd_, &info, sizeof info) == sizeof info) {
    }
    ended();
  });
}

EndSignals::~EndSignals() {
  close(fd_);
}

void EndSignals::Unblock() {
  const sigset_t set = EndSet();
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

}  // namespace idle
