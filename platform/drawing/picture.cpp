/*
 * Keeps a picture as a shared, constant list of images, whose first one gives the size and the
 * bounds of its shown pixels, worked out once at construction.
 */
#include "drawing/picture.h"

#include <utility>

namespace platform {
namespace {

PixelRect ShownPart(const IconImage& image) {
  PixelRect shown;
  for (std::int32_t y = 0; y < image.height; ++y) {
    for (std::int32_t x = 0; x < image.width; ++x) {
      if (image.argb[static_cast<std::size_t>(y * image.width + x)] >> 24 != 0) {
        shown = Bounds(shown, {x, y, x + 1, y + 1});
      }
    }
  }
  return shown;
}

}  // namespace

// The bounds are read through icon_, not from the moved-from argument, so icon_ must be declared
// before shown_.
Picture::Picture(std::vector<IconImage> images)
    : icon_(std::make_shared<const std::vector<IconImage>>(std::move(images))),
      shown_(icon_->empty() ? PixelRect{} : ShownPart(icon_->front())) {}

std::int32_t Picture::Width() const noexcept {
  return Empty() ? 0 : icon_->front().width;
}

std::int32_t Picture::Height() const noexcept {
  return Empty() ? 0 : icon_->front().height;
}

const std::vector<IconImage>& Picture::Images() const noexcept {
  static const std::vector<IconImage> none;
  return icon_ ? *icon_ : none;
}

}  // namespace platform
