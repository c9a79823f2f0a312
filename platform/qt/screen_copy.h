#pragma once

#include <QImage>
#include <QString>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

class QScreen;

namespace platform::qt {

// Copies of the whole screen's pixels, for the desktop's device context.
class ScreenCopier {
 public:
  // silent_bus: why the session bus is not to be asked, or empty.
  explicit ScreenCopier(std::string silent_bus) : silent_bus_(std::move(silent_bus)) {}

  // The play's screen as it showed at the first call, in Format_RGB32: the desktop is copied
  // once a run, before any of the program's windows covers it. A Wayland compositor shows the
  // screen to no client, so there the desktop portal's picture stands for it. Where there is no
  // copy, a null image, and the first time a line on standard error that says why.
  QImage Copy();

  // Where the desktop asks on the screen before its first screenshot for a program, has it ask
  // now, while somebody is there to answer, unless it has its answer already. The request goes
  // on in the background; its picture is not kept.
  void AskWhileSomeoneIsThere();

  // Before the process ends: a question answered meanwhile has its screenshot on the way, which
  // is waited for a moment, so that its file goes too. An open question is left to the portal,
  // which withdraws it once the process has gone.
  void SettleQuestion();

 private:
  // The background request's end, which the ending process may wait for.
  struct Question {
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
  };

  QImage FromPortal(const QScreen& screen);
  QImage FromX(QScreen& screen);
  void Tell(const QString& why);

  std::string silent_bus_;
  std::shared_ptr<Question> question_;
  std::optional<QImage> copy_;
  bool told_ = false;
};

}  // namespace platform::qt
