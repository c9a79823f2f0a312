#include "qt/keyboard_grab.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include "qt/process_end.h"

namespace platform::qt {

KeyboardGrab::KeyboardGrab(QWidget& widget) : widget_(widget) {
  retry_.setInterval(kRetryMs);
  QObject::connect(&retry_, &QTimer::timeout, &widget_, [this] { Retry(); });
}

void KeyboardGrab::Take() {
  widget_.grabKeyboard();
  if (Grabbed()) return;
  waiting_.start();
  retry_.start();
}

void KeyboardGrab::Release() {
  retry_.stop();
  if (QWidget::keyboardGrabber() == &widget_) widget_.releaseKeyboard();
}

// Only X grabs a keyboard for a client, and tells whether it could; on another system the
// window has the keys with the focus.
bool KeyboardGrab::Grabbed() {
  if (QGuiApplication::platformName() != "xcb") return true;
  QWindow* window = widget_.windowHandle();
  return window != nullptr && window->setKeyboardGrabEnabled(true);
}

// A window hidden meanwhile (for an error's report) wants the keyboard no more.
void KeyboardGrab::Retry() {
  if (!widget_.isVisible() || Grabbed()) {
    retry_.stop();
  } else if (waiting_.hasExpired(kPatienceMs)) {
    EndWithMessage("another program holds the keyboard, so no key could end the saver");
  }
}

}  // namespace platform::qt
