#pragma once

#include <cstdint>

namespace platform {

class Window;

// A container's unit for the places and sizes of what lies on it.
enum class ScaleMode : std::int16_t { Twips = 1, Pixels = 3 };

inline constexpr double kTwipsPerInch = 1440.0;

// Twips as whole screen pixels, held within a range where pixel arithmetic cannot overflow:
// a place far off the screen stays far off it.
std::int32_t PixelsOf(double twips, double twips_per_pixel) noexcept;

// Something controls lie on: a window or a picture box.
class Container {
 public:
  virtual ~Container() = default;
  virtual ScaleMode Unit() const = 0;
  // Twips in one screen pixel at the screen's dots per inch.
  virtual double TwipsPerPixel() const = 0;
  // The window whose surface the windowless controls on this container are drawn on.
  virtual Window& OwnWindow() = 0;

  // A length in this container's unit from twips, and back; exact in twips.
  double FromTwips(double twips) const;
  double ToTwips(double length) const;
  // A length in this container's unit from screen pixels.
  double FromPixels(double pixels) const;
};

}  // namespace platform
