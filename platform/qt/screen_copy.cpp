/*
 * Takes the picture of the screen that QtSystem hands out as the screen's device context, from the
 * X server or, under a compositor, from the desktop portal. The result is kept, so the screen is
 * captured once at most. Where a dialog comes first, a thread of its own puts the portal's
 * question early, and the end of the process may wait briefly for that thread. A failure yields a
 * null image and one line on standard error, never an exception of its own.
 */
#include "qt/screen_copy.h"

#include <QDBusConnection>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <chrono>
#include <iostream>
#include <thread>

#include "qt/play_screen.h"
#include "qt/wayland/desktop_part.h"
#include "qt/wayland/portal_screenshot.h"
#include "qt/wayland/screenshot_permission.h"
#include "qt/x11/display_system.h"

namespace platform::qt {
namespace {

// Long enough for a person to answer a desktop that asks before its first screenshot, and the
// longest the play window waits for the copy.
constexpr std::chrono::seconds kPortalWait{30};
// How long the question may stay open beside a dialog.
constexpr std::chrono::minutes kQuestionWait{10};

}  // namespace

QImage ScreenCopier::Copy() {
  QScreen* screen = PlayScreen();
  if (screen == nullptr) {
    Tell(QStringLiteral("there is no screen"));
    return {};
  }
  // A failed attempt is kept too, as a null image, so a later context does not wait on the portal
  // again.
  if (!copy_) copy_ = UnderCompositor() ? FromPortal(*screen) : FromX(*screen);
  return *copy_;
}

QImage ScreenCopier::FromX(QScreen& screen) {
  QImage copy = screen.grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
  if (copy.isNull()) Tell(QStringLiteral("the copy failed"));
  return copy;
}

QImage ScreenCopier::FromPortal(const QScreen& screen) {
  // With a silent bus the portal is not called: the reason found at the start stands in as the
  // failure.
  const PortalShot shot = silent_bus_.empty()
                              ? TakePortalScreenshot(QString(), kPortalWait)
                              : PortalShot{{}, QString::fromStdString(silent_bus_)};
  if (shot.image.isNull()) Tell(shot.failure);
  QImage part = DesktopPart(shot.image, screen.virtualGeometry(), screen.geometry());
  // Without a shot the reason has been told already; this is for a shot that misses the play
  // screen's area.
  if (part.isNull() && !shot.image.isNull()) {
    Tell(QStringLiteral("the desktop portal's screenshot shows none of the screen"));
  }
  return part;
}

void ScreenCopier::AskWhileSomeoneIsThere() {
  if (!UnderCompositor() || !silent_bus_.empty() || question_ != nullptr) return;
  question_ = std::make_shared<Question>();
  // The detached thread shares ownership of the question, so it can still finish after the copier
  // is gone.
  std::thread([question = question_] {
    TakePortalScreenshot(QString(), kQuestionWait, PortalQuestion::kAskIfUnanswered);
    {
      const std::lock_guard lock(question->mutex);
      question->done = true;
    }
    question->ended.notify_all();
  }).detach();
}

void ScreenCopier::SettleQuestion() {
  constexpr std::chrono::seconds kLookup{1};
  constexpr std::chrono::seconds kSettle{3};
  if (question_ == nullptr) return;
  {
    // The lock is dropped before the lookup, or the thread could not mark itself done meanwhile.
    const std::lock_guard lock(question_->mutex);
    if (question_->done) return;
  }
  // Nobody has answered yet, so waiting would only delay the end.
  if (StoredScreenshotPermission(QDBusConnection::sessionBus(), kLookup) ==
      ScreenshotPermission::kNotAsked) {
    return;
  }
  std::unique_lock lock(question_->mutex);
  // The predicate catches an end that came before the wait began; after 3 s the process ends
  // regardless.
  question_->ended.wait_for(lock, kSettle, [this] { return question_->done; });
}

void ScreenCopier::Tell(const QString& why) {
  if (told_) return;
  told_ = true;
  std::cerr << QCoreApplication::applicationName().toStdString()
            << ": the screen cannot be copied (" << why.toStdString()
            << "); the play starts on a blank surface\n";
}

}  // namespace platform::qt
