#include "qt/qt_surface.h"

#include <string>

#include "qt/image_view.h"
#include "toolkit/error.h"

namespace platform::qt {

QtSurface::QtSurface(QtSystem& system, std::int32_t width, std::int32_t height, Color background)
    : system_(system), background_(background), dc_(system.Register(image_)) {
  Resize(width, height);
}

QtSurface::~QtSurface() {
  system_.Unregister(dc_);
}

// When the memory for the new size cannot be had, the image stays as it was.
void QtSurface::Resize(std::int32_t width, std::int32_t height) {
  QImage resized(width, height, QImage::Format_RGB32);
  if (resized.isNull() && width > 0 && height > 0) {
    throw FatalError(ErrorCode::OutOfMemory, "no memory for an image of " + std::to_string(width) +
                                                 " by " + std::to_string(height) + " pixels");
  }
  const PixelView view = ViewOf(resized);
  Fill(view, view.Extent(), background_);
  Copy(view, ViewOf(image_), view.Extent(), 0, 0);
  image_ = std::move(resized);
}

PixelView QtSurface::Pixels() {
  return ViewOf(image_);
}

}  // namespace platform::qt
