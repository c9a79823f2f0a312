#pragma once

#include <QElapsedTimer>
#include <QTimer>

class QWidget;

namespace platform::qt {

// The keyboard held by a full-screen window, so that the first key ends a saver even where no
// window manager hands out the focus. Another client may hold the keyboard when the window
// shows, or a compositor may keep the focus elsewhere; the keys are asked for again until they
// come, and a saver the user could not leave by a key ends, with one line on standard error,
// once that has lasted kPatience.
class KeyboardGrab {
 public:
  explicit KeyboardGrab(QWidget& widget);

  void Take();
  void Release();

 private:
  static constexpr int kRetryMs = 100;
  static constexpr int kPatienceMs = 5000;

  bool Grabbed();
  void Retry();

  QWidget& widget_;
  QTimer retry_;
  QElapsedTimer waiting_;
};

}  // namespace platform::qt
