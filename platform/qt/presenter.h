#pragma once

#include <QRegion>
#include <span>

#include "drawing/pixel_rect.h"
#include "drawing/scene.h"

namespace platform::qt {

// How a window's scene reaches the screen, without the window keeping a picture of its own.
class Presenter {
 public:
  virtual ~Presenter() = default;
  // Puts the scene's areas on the screen before it returns.
  virtual void Put(const Scene& scene, std::span<const PixelRect> areas) = 0;
  // Draws again what the system lost of the window.
  virtual void Exposed(const Scene& scene, const QRegion& region) = 0;
  // False where the pixels go past Qt's painting.
  virtual bool PaintedByQt() const = 0;
};

inline PixelRect PixelRectOf(const QRect& area) {
  return {area.left(), area.top(), area.right() + 1, area.bottom() + 1};
}

}  // namespace platform::qt
