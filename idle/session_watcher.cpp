/*
 * Drives the saver from three kinds of event: the source's reports, the saver's end and a single
 * timer. Each is put to the watch with the current time, and the answer goes through Follow, which
 * makes the start and then sets the timer anew.
 */
#include "idle/session_watcher.h"

#include <QCoreApplication>
#include <cstdio>

namespace idle {
namespace {

IdleWatch::Clock::time_point Now() {
  return IdleWatch::Clock::now();
}

}  // namespace

SessionWatcher::SessionWatcher(std::unique_ptr<IdleSource> source, std::chrono::seconds after,
                               std::vector<StartGate> gates, const QString& saver)
    : source_(std::move(source)),
      after_(after),
      gates_(std::move(gates)),
      watch_(after),
      run_(saver, [this] { Follow(watch_.SaverEnded(Now())); }) {
  wake_.setSingleShot(true);
  QObject::connect(&wake_, &QTimer::timeout, [this] { Follow(watch_.Wake(Now())); });
}

void SessionWatcher::Begin() {
  // Comes before the source is asked, so that even its first idle report meets the quiet time.
  watch_.Begin(Now());
  source_->Watch(after_, {.idle = [this] { Follow(watch_.Idle(Now())); },
                          .active = [this] { Follow(watch_.Active()); },
                          .lost =
                              [](const std::string& why) {
                                std::fprintf(stderr, "zunk-idle: %s; it ends\n", why.c_str());
                                QCoreApplication::exit(1);
                              }});
}

// After each report: the start the watch asks for, and the wake it waits for.
void SessionWatcher::Follow(bool start) {
  if (start) StartSaver();
  wake_.stop();
  // Read only after StartSaver, since a refusal there sets a new wake: with a delay of 600 s, one
  // refused at 600 s wakes at 1200 s.
  if (const auto at = watch_.WakeAt()) {
    // Rounded up, so the timer is not set short of the quiet time's end; a moment already past
    // becomes 0.
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(*at - Now());
    wake_.start(std::max(wait, std::chrono::milliseconds{0}));
  }
}

// A held-back start is tried again a whole delay later, while the session stays idle.
void SessionWatcher::StartSaver() {
  if (const StartGate* gate = Holding()) {
    std::fprintf(stderr, "zunk-idle: no start: %s\n", gate->reason.c_str());
    // The result can be dropped: the quiet time just set lies ahead, so it is false.
    watch_.Refused(Now());
    return;
  }
  std::string why;
  if (!run_.Start(why)) {
    std::fprintf(stderr, "zunk-idle: the saver cannot be started (%s)\n", why.c_str());
    watch_.Refused(Now());
  }
}

// The first gate that holds gives the reason, and those after it are not asked.
const StartGate* SessionWatcher::Holding() const {
  for (const StartGate& gate : gates_) {
    if (gate.holds()) return &gate;
  }
  return nullptr;
}

}  // namespace idle
