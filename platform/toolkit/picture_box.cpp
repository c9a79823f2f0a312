#include "toolkit/picture_box.h"

#include <cmath>

#include "port/port.h"
#include "port/surface.h"
#include "toolkit/error.h"
#include "toolkit/numbers.h"
#include "toolkit/runtime.h"

namespace platform {
namespace {

// Larger persistent images than this are refused rather than allocated.
constexpr double kMaxPixels = 32767;

}  // namespace

PictureBox::PictureBox(Runtime& runtime, Container& parent, const PictureBoxDesign& design)
    : runtime_(runtime),
      parent_(parent),
      left_twips_(design.left),
      top_twips_(design.top),
      width_twips_(design.width),
      height_twips_(design.height),
      pixel_width_(SizeInPixels(design.width)),
      pixel_height_(SizeInPixels(design.height)),
      back_color_(design.back_color),
      visible_(design.visible),
      surface_(runtime.HostPort({}).NewSurface(pixel_width_, pixel_height_, back_color_)),
      window_(runtime, WindowDesign{.kind = WindowDesign::Kind::Child}, back_color_, *this,
              &parent.OwnWindow()) {
  window_.Contents().SetImage(surface_.get());
  PlaceWindow();
  window_.Host().SetVisible(visible_);
}

PictureBox::~PictureBox() = default;

double PictureBox::TwipsPerPixel() const {
  return runtime_.TwipsPerPixel();
}

std::int32_t PictureBox::ToPixels(double twips) const {
  return PixelsOf(twips, TwipsPerPixel());
}

// A size the persistent image can take, at design as later: a negative or too large one raises
// ErrorCode::InvalidPropertyValue rather than asking for more memory than any screen needs.
std::int32_t PictureBox::SizeInPixels(double twips) const {
  if (!(twips >= 0 && twips / TwipsPerPixel() <= kMaxPixels)) {
    throw ToolkitError(ErrorCode::InvalidPropertyValue);
  }
  return ToPixels(twips);
}

// The persistent image follows only when the size in pixels changes, so setting the same size
// again (the capture's second run) keeps it as it is. When the image cannot follow, the box keeps
// its old size.
void PictureBox::SetSize(float length, double& twips, std::int32_t& pixels) {
  const double new_twips = parent_.ToTwips(static_cast<double>(length));
  const std::int32_t new_pixels = SizeInPixels(new_twips);
  if (new_pixels != pixels) {
    const bool width = &pixels == &pixel_width_;
    surface_->Resize(width ? new_pixels : pixel_width_, width ? pixel_height_ : new_pixels);
  }
  twips = new_twips;
  if (new_pixels == pixels) return;
  pixels = new_pixels;
  PlaceWindow();
}

// The native window follows the box's place and size in pixels, and only when they change.
void PictureBox::PlaceWindow() {
  const std::int32_t left = ToPixels(left_twips_);
  const std::int32_t top = ToPixels(top_twips_);
  const PixelRect place{left, top, left + pixel_width_, top + pixel_height_};
  if (place == placed_) return;
  if (place.right - place.left != placed_.right - placed_.left ||
      place.bottom - place.top != placed_.bottom - placed_.top) {
    window_.Contents().SetExtent(pixel_width_, pixel_height_);
  }
  placed_ = place;
  window_.Host().Place(place);
}

void PictureBox::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  window_.Host().SetVisible(visible);
}

Hdc PictureBox::hDC() {
  window_.Contents().ChangedAll();
  return surface_->Handle();
}

void PictureBox::SetMouseIcon(const Picture& icon) {
  mouse_icon_ = icon;
  window_.Host().SetCursor(icon);
}

void PictureBox::MouseDown(std::int16_t button, std::int16_t shift, std::int32_t x,
                           std::int32_t y) {
  if (window_.PressImage(button, shift, x, y)) return;
  if (OnMouseDown) {
    runtime_.RunHandler(
        [&] { OnMouseDown(button, shift, static_cast<float>(x), static_cast<float>(y)); });
  }
}

void PictureBox::MouseUp(std::int16_t button, std::int16_t shift, std::int32_t x, std::int32_t y) {
  if (OnMouseUp) {
    runtime_.RunHandler(
        [&] { OnMouseUp(button, shift, static_cast<float>(x), static_cast<float>(y)); });
  }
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
  left_twips_ = parent_.ToTwips(static_cast<double>(left));
  PlaceWindow();
}
void PictureBox::SetTop(float top) {
  top_twips_ = parent_.ToTwips(static_cast<double>(top));
  PlaceWindow();
}

void PictureBox::SetWidth(float width) {
  SetSize(width, width_twips_, pixel_width_);
}

void PictureBox::SetHeight(float height) {
  SetSize(height, height_twips_, pixel_height_);
}

}  // namespace platform
