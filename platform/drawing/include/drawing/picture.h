#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "drawing/pixel_rect.h"

namespace platform {

// One image of an icon: pixels as 0xAARRGGBB, alpha 0 where the icon's mask makes it transparent.
struct IconImage {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::vector<std::uint32_t> argb;
};

// A picture as the toolkit's image controls and cursors hold it: an icon of one or more images.
// Copying a Picture shares the same icon, as assigning one control's picture to another does;
// two Pictures are equal when they are the same icon.
class Picture {
 public:
  Picture() = default;
  explicit Picture(std::vector<IconImage> images);

  bool Empty() const noexcept { return !icon_ || icon_->empty(); }
  // The first image's size in pixels; 0 for no picture.
  std::int32_t Width() const noexcept;
  std::int32_t Height() const noexcept;
  // The smallest rectangle of the first image holding every pixel its mask shows, from the
  // image's top-left corner; empty for no picture or one masked out entirely. Only these pixels
  // change when the picture moves.
  const PixelRect& Shown() const noexcept { return shown_; }
  // The image an image control shows and a cursor takes; only for a picture that is not empty.
  const IconImage& First() const noexcept { return icon_->front(); }
  const std::vector<IconImage>& Images() const noexcept;
  // The same for every copy of one picture: a port's key for what it made of the picture. It
  // keeps the picture's images alive, so no later picture can take its place while a port
  // holds it as a key.
  std::shared_ptr<const void> Identity() const noexcept { return icon_; }

  friend bool operator==(const Picture& a, const Picture& b) noexcept { return a.icon_ == b.icon_; }

 private:
  std::shared_ptr<const std::vector<IconImage>> icon_;
  PixelRect shown_;
};

}  // namespace platform
