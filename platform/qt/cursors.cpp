#include "qt/cursors.h"

#include <QImage>
#include <QPixmap>

namespace platform::qt {
namespace {

// The image's pixels are 0xAARRGGBB with alpha 0 where its mask makes it transparent.
QCursor Made(const IconImage& image) {
  const QImage colours(reinterpret_cast<const uchar*>(image.argb.data()), image.width,
                       image.height, image.width * 4, QImage::Format_ARGB32);
  return QCursor(QPixmap::fromImage(colours), 0, 0);
}

}  // namespace

QCursor Cursors::For(const Picture& picture) {
  if (picture.Empty()) return QCursor(Qt::ArrowCursor);
  const auto found = made_.find(picture.Identity());
  if (found != made_.end()) return found->second;
  return made_.emplace(picture.Identity(), Made(picture.First())).first->second;
}

}  // namespace platform::qt
