#pragma once

#include <QTimer>
#include <memory>
#include <vector>

#include "idle/idle_source.h"
#include "idle/idle_watch.h"
#include "idle/saver_run.h"
#include "idle/start_gates.h"

namespace idle {

// The loop of zunk-idle: the source's reports and the saver's runs through the watch, the gates
// asked at each start, and the watch woken when its quiet time ends.
class SessionWatcher {
 public:
  SessionWatcher(std::unique_ptr<IdleSource> source, std::chrono::seconds after,
                 std::vector<StartGate> gates, const QString& saver);

  void Begin();
  bool SaverRunning() const { return run_.Running(); }
  void Stop() { run_.Stop(); }

 private:
  void Follow(bool start);
  void StartSaver();
  const StartGate* Holding() const;

  std::unique_ptr<IdleSource> source_;
  std::chrono::seconds after_;
  std::vector<StartGate> gates_;
  IdleWatch watch_;
  SaverRun run_;
  QTimer wake_;
};

}  // namespace idle
