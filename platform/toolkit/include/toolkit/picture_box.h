#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "drawing/color.h"
#include "drawing/picture.h"
#include "toolkit/system_services.h"
#include "toolkit/units.h"
#include "toolkit/window.h"

namespace platform {

class Runtime;
class Surface;

// A picture box's design values; place and size in twips.
struct PictureBoxDesign {
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
  Color back_color = 0x00FFFFFF;
  bool visible = true;
};

// A child window that keeps what is drawn into it in a persistent image (automatic redraw) and
// measures what lies on it in pixels. Its place and size are in its parent's unit, read back in
// whatever unit the parent has at the time.
class PictureBox : public Container, private WindowEvents {
 public:
  PictureBox(Runtime& runtime, Container& parent, const PictureBoxDesign& design);
  ~PictureBox() override;
  PictureBox(const PictureBox&) = delete;
  PictureBox& operator=(const PictureBox&) = delete;

  float Left() const;
  float Top() const;
  float Width() const;
  float Height() const;
  // A negative or too large size raises ErrorCode::InvalidPropertyValue.
  void SetLeft(float left);
  void SetTop(float top);
  void SetWidth(float width);
  void SetHeight(float height);

  // The inner size in its own unit, pixels.
  float ScaleWidth() const noexcept { return static_cast<float>(pixel_width_); }
  float ScaleHeight() const noexcept { return static_cast<float>(pixel_height_); }

  bool Visible() const noexcept { return visible_; }
  void SetVisible(bool visible);

  // A device context into the persistent image; the same handle across resizes. Whatever is
  // drawn through it is shown when the handler returns.
  Hdc hDC();

  // The custom mouse pointer shown over the box.
  const Picture& MouseIcon() const noexcept { return mouse_icon_; }
  void SetMouseIcon(const Picture& icon);

  ScaleMode Unit() const override { return ScaleMode::Pixels; }
  double TwipsPerPixel() const override;
  Window& OwnWindow() override { return window_; }

  // Presses and releases on the box where no shown image control lies; x and y in pixels.
  std::function<void(std::int16_t button, std::int16_t shift, float x, float y)> OnMouseDown;
  std::function<void(std::int16_t button, std::int16_t shift, float x, float y)> OnMouseUp;

 private:
  std::int32_t ToPixels(double twips) const;
  std::int32_t SizeInPixels(double twips) const;
  void SetSize(float length, double& twips, std::int32_t& pixels);
  void PlaceWindow();

  bool KeyDown(std::int16_t, std::int16_t) override { return false; }
  void CloseRequested() override {}
  void MouseDown(std::int16_t button, std::int16_t shift, std::int32_t x, std::int32_t y) override;
  void MouseUp(std::int16_t button, std::int16_t shift, std::int32_t x, std::int32_t y) override;

  Runtime& runtime_;
  Container& parent_;
  double left_twips_;
  double top_twips_;
  double width_twips_;
  double height_twips_;
  std::int32_t pixel_width_;
  std::int32_t pixel_height_;
  Color back_color_;
  bool visible_;
  Picture mouse_icon_;
  std::unique_ptr<Surface> surface_;
  Window window_;
  PixelRect placed_;
};

}  // namespace platform
