#pragma once

#include <QImage>

namespace platform::qt {

// Copies of the whole screen's pixels, for the desktop's device context.
class ScreenCopier {
 public:
  // The primary screen as it shows now, in Format_RGB32. Where the screen cannot be copied (a
  // Wayland session lets no client read it), a null image, and the first time a line on standard
  // error that says why.
  QImage Copy();

 private:
  bool told_ = false;
};

}  // namespace platform::qt
