#pragma once

#include <QEvent>
#include <QRegion>
#include <span>

#include "drawing/pixel_rect.h"

namespace platform::qt {

// How a window's layer reaches the screen, without the window keeping a picture of its own.
class Presenter {
 public:
  virtual ~Presenter() = default;
  // Puts the layer's areas on the screen before it returns.
  virtual void Put(std::span<const PixelRect> areas) = 0;
  // Draws again what the system lost of the window.
  virtual void Exposed(const QRegion& region) = 0;
  // False where the pixels go past Qt's painting.
  virtual bool PaintedByQt() const = 0;
  // The window was shown, hidden, moved or resized (QEvent::Show, Hide, Move, Resize).
  virtual void WindowChanged(QEvent::Type) {}
};

inline PixelRect PixelRectOf(const QRect& area) {
  return {area.left(), area.top(), area.right() + 1, area.bottom() + 1};
}

}  // namespace platform::qt
