/*
 * Keeps a picture box's place and size in twips and converts to or from the parent's units
 * whenever a property is read or set. Width and height also have a whole pixel count, which sizes
 * the persistent image, and their setters share SetSize to keep the two in step. Setting left or
 * top stores the new place and leaves the image alone.
 */
#include "platform/picture_box.h"

#include <cmath>

#include "platform/error.h"
#include "platform/numbers.h"
#include "platform/port.h"
#include "platform/runtime.h"

namespace platform {
namespace {

// Larger persistent images than this are refused rather than allocated.
constexpr double kMaxPixels = 32767;

}  // namespace

// Member order matters: ToPixels already needs runtime_, and the surface is made from the pixel
// sizes and colour.
PictureBox::PictureBox(Runtime& runtime, const Container& parent, const PictureBoxDesign& design)
    : runtime_(runtime),
      parent_(parent),
      left_twips_(design.left),
      top_twips_(design.top),
      width_twips_(design.width),
      height_twips_(design.height),
      pixel_width_(ToPixels(design.width)),
      pixel_height_(ToPixels(design.height)),
      back_color_(design.back_color),
      visible_(design.visible),
      surface_(runtime.HostPort().NewSurface(pixel_width_, pixel_height_, back_color_)) {}

double PictureBox::TwipsPerPixel() const {
  return runtime_.TwipsPerPixel();
}

std::int32_t PictureBox::ToPixels(double twips) const {
  // Rounds to the nearest pixel: at 15 twips per pixel, 100 twips (6.67) give 7.
  return static_cast<std::int32_t>(std::lround(twips / TwipsPerPixel()));
}

// The persistent image follows only when the size in pixels changes, so setting the same size
// again (the capture's second run) keeps it as it is.
void PictureBox::SetSize(float length, double& twips, std::int32_t& pixels) {
  const double new_twips = parent_.ToTwips(length);
  // The negated form also refuses NaN, for which both comparisons are false. Nothing is stored
  // yet, so a refused size leaves the box unchanged.
  if (!(new_twips >= 0 && new_twips / TwipsPerPixel() <= kMaxPixels)) {
    throw ToolkitError(ErrorCode::InvalidPropertyValue);
  }
  // Stored even when the pixel count stays the same, so the property reads back the new size: 100
  // and 104 twips are both 7 pixels at 15 twips each.
  twips = new_twips;
  const std::int32_t new_pixels = ToPixels(new_twips);
  if (new_pixels == pixels) return;
  // Refers to pixel_width_ or pixel_height_, so it must be set before Resize reads both.
  pixels = new_pixels;
  surface_->Resize(pixel_width_, pixel_height_);
}

float PictureBox::Left() const {
  return ToSingle(parent_.FromTwips(left_twips_));
}
float PictureBox::Top() const {
  return ToSingle(parent_.FromTwips(top_twips_));
}
float PictureBox::Width() const {
  return ToSingle(parent_.FromTwips(width_twips_));
}
float PictureBox::Height() const {
  return ToSingle(parent_.FromTwips(height_twips_));
}

void PictureBox::SetLeft(float left) {
  left_twips_ = parent_.ToTwips(left);
}
void PictureBox::SetTop(float top) {
  top_twips_ = parent_.ToTwips(top);
}

void PictureBox::SetWidth(float width) {
  SetSize(width, width_twips_, pixel_width_);
}

void PictureBox::SetHeight(float height) {
  SetSize(height, height_twips_, pixel_height_);
}

}  // namespace platform
