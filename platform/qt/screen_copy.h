#pragma once

#include <QImage>
#include <QString>
#include <optional>

class QScreen;

namespace platform::qt {

// Copies of the whole screen's pixels, for the desktop's device context.
class ScreenCopier {
 public:
  // The primary screen as it shows now, in Format_RGB32. A Wayland compositor shows the screen
  // to no client, so there the desktop portal's picture stands for it, asked for once in a run,
  // before the play window shows. Where there is no copy, a null image, and the first time a
  // line on standard error that says why.
  QImage Copy();

 private:
  QImage FromPortal(const QScreen& screen);
  void Tell(const QString& why);

  std::optional<QImage> portal_copy_;
  bool told_ = false;
};

}  // namespace platform::qt
