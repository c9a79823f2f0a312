/*
 * Works out the control's size on each call from its picture's pixels, converted by the container,
 * which is held by pointer and must outlive the control.
 */
#include "platform/image_control.h"

#include <utility>

namespace platform {

ImageControl::ImageControl(const Container& container, ImageDesign design)
    : container_(&container),
      left_(design.left),
      top_(design.top),
      visible_(design.visible),
      picture_(std::move(design.picture)) {}

float ImageControl::Width() const {
  return static_cast<float>(container_->FromPixels(picture_.Width()));
}

float ImageControl::Height() const {
  return static_cast<float>(container_->FromPixels(picture_.Height()));
}

}  // namespace platform
