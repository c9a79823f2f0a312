#include "idle/saver_run.h"

#include <sys/prctl.h>

#include <csignal>

#include "idle/end_signals.h"

namespace idle {
namespace {

constexpr int kEndMs = 3000;  // a saver that does not end on SIGTERM within it is killed

}  // namespace

SaverRun::SaverRun(QString program, std::function<void()> ended) : program_(std::move(program)) {
  process_.setProcessChannelMode(QProcess::ForwardedChannels);
  process_.setInputChannelMode(QProcess::ForwardedInputChannel);
  // The saver does not outlive this program, however it ends.
  process_.setChildProcessModifier([] {
    EndSignals::Unblock();
    prctl(PR_SET_PDEATHSIG, SIGTERM);
  });
  QObject::connect(&process_, &QProcess::finished, [ended = std::move(ended)] { ended(); });
}

SaverRun::~SaverRun() {
  Stop();
}

bool SaverRun::Start(std::string& why) {
  process_.start(program_, {QStringLiteral("/s")});
  if (process_.waitForStarted()) return true;
  why = process_.errorString().toStdString();
  return false;
}

void SaverRun::Stop() {
  if (!Running()) return;
  const QSignalBlocker quiet(process_);
  process_.terminate();
  if (!process_.waitForFinished(kEndMs)) {
    process_.kill();
    process_.waitForFinished(kEndMs);
  }
}

}  // namespace idle
