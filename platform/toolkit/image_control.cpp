/*
 * Shows a picture as an item in the scene of its container's window. The position is held in twips
 * and converted to the container's units for callers and to pixels for the scene, so reading it
 * back does not go through pixel rounding.
 */
#include "toolkit/image_control.h"

#include "toolkit/numbers.h"
#include "toolkit/window.h"

namespace platform {

// The item's position is computed from the two twips members, so they must be initialised before
// it. The container's address is kept and used by later calls.
ImageControl::ImageControl(Container& container, const ImageDesign& design)
    : container_(&container),
      left_twips_(container.ToTwips(static_cast<double>(design.left))),
      top_twips_(container.ToTwips(static_cast<double>(design.top))),
      item_(container.OwnWindow().Contents().Add(
          design.picture, PixelsOf(left_twips_, container.TwipsPerPixel()),
          PixelsOf(top_twips_, container.TwipsPerPixel()), design.visible)) {}

void ImageControl::SetOnMouseDown(PressHandler handler) {
  container_->OwnWindow().SetPressHandler(item_, std::move(handler));
}

Scene& ImageControl::Contents() const {
  return container_->OwnWindow().Contents();
}

// Asks for the scale on each move and passes both coordinates, even when one changed.
void ImageControl::Place() {
  const double twips_per_pixel = container_->TwipsPerPixel();
  Contents().Move(item_, PixelsOf(left_twips_, twips_per_pixel),
                  PixelsOf(top_twips_, twips_per_pixel));
}

float ImageControl::Left() const {
  return ToSingle(container_->FromTwips(left_twips_));
}

float ImageControl::Top() const {
  return ToSingle(container_->FromTwips(top_twips_));
}

void ImageControl::SetLeft(float left) {
  left_twips_ = container_->ToTwips(static_cast<double>(left));
  Place();
}

void ImageControl::SetTop(float top) {
  top_twips_ = container_->ToTwips(static_cast<double>(top));
  Place();
}

// The size follows the current picture; none is stored here.
float ImageControl::Width() const {
  return static_cast<float>(container_->FromPixels(GetPicture().Width()));
}

float ImageControl::Height() const {
  return static_cast<float>(container_->FromPixels(GetPicture().Height()));
}

}  // namespace platform
