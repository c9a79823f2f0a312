#pragma once

#include <QProcess>
#include <functional>
#include <string>

namespace idle {

// One run of `zunk /s` at a time, the zunk beside this program; told when it ends.
class SaverRun {
 public:
  SaverRun(QString program, std::function<void()> ended);
  ~SaverRun();

  // False, with why in `why`, when the program cannot be started.
  bool Start(std::string& why);
  bool Running() const { return process_.state() != QProcess::NotRunning; }
  // Ends the run, if any, and waits for it; the end is not told.
  void Stop();

 private:
  QString program_;
  QProcess process_;
};

}  // namespace idle
