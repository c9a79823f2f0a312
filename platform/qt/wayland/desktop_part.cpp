/*
 * Cuts one screen's part out of a picture of the whole desktop by scaling the screen's logical
 * rectangle to picture pixels.
 */
#include "qt/wayland/desktop_part.h"

#include <QRectF>

namespace platform::qt {

QImage DesktopPart(const QImage& desktop, const QRect& all, const QRect& screen) {
  if (desktop.isNull() || all.isEmpty() || screen.isEmpty()) return {};
  const QImage opaque = desktop.convertToFormat(QImage::Format_RGB32);
  const double x_scale = static_cast<double>(opaque.width()) / all.width();
  const double y_scale = static_cast<double>(opaque.height()) / all.height();
  // Counted from the desktop's corner, which need not be 0, 0. On a desktop 3840 wide pictured at
  // 7680, a screen 1920 from the left starts at pixel 3840.
  const QRectF area(screen.translated(-all.topLeft()));
  // Aligning rounds outward and may pass the picture's edge, hence the clip.
  const QRect source = QRectF(area.x() * x_scale, area.y() * y_scale, area.width() * x_scale,
                              area.height() * y_scale)
                           .toAlignedRect() &
                       opaque.rect();
  if (source.isEmpty()) return {};
  const QImage part = opaque.copy(source);
  if (part.size() == screen.size()) return part;
  return part.scaled(screen.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace platform::qt
