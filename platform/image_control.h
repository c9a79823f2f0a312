#pragma once

#include "platform/picture.h"
#include "platform/units.h"

namespace platform {

// An image control's design values; place in its container's unit.
struct ImageDesign {
  float left = 0;
  float top = 0;
  bool visible = true;
  Picture picture;
};

// A windowless image control: drawn on its container's surface at the size of its picture, never
// stretched; while visible it receives the mouse presses made on it.
class ImageControl {
 public:
  ImageControl(const Container& container, ImageDesign design);

  const Picture& GetPicture() const noexcept { return picture_; }
  void SetPicture(const Picture& picture) { picture_ = picture; }

  // Place and size in the container's unit.
  float Left() const noexcept { return left_; }
  float Top() const noexcept { return top_; }
  void SetLeft(float left) noexcept { left_ = left; }
  void SetTop(float top) noexcept { top_ = top; }
  float Width() const;
  float Height() const;

  bool Visible() const noexcept { return visible_; }
  void SetVisible(bool visible) noexcept { visible_ = visible; }

 private:
  const Container* container_;
  float left_;
  float top_;
  bool visible_;
  Picture picture_;
};

}  // namespace platform
