#include "drawing/picture.h"

#include <utility>

namespace platform {

Picture::Picture(std::vector<IconImage> images)
    : icon_(std::make_shared<const std::vector<IconImage>>(std::move(images))) {}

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
