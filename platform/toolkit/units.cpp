/*
 * Converts lengths between twips, pixels and a container's own unit; a length already in the right
 * unit passes through unchanged.
 */
#include "toolkit/units.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

constexpr double kFarthestPixel = 1 << 30;

}  // namespace

std::int32_t PixelsOf(double twips, double twips_per_pixel) noexcept {
  const double pixels = std::nearbyint(twips / twips_per_pixel);
  // NaN, as from 0 / 0, has no integer value and would slip through the clamp.
  if (std::isnan(pixels)) return 0;
  // Clamping to 2^30 either way keeps the cast within 32 bits, even for infinity.
  return static_cast<std::int32_t>(std::clamp(pixels, -kFarthestPixel, kFarthestPixel));
}

double Container::FromTwips(double twips) const {
  return Unit() == ScaleMode::Twips ? twips : twips / TwipsPerPixel();
}

double Container::ToTwips(double length) const {
  return Unit() == ScaleMode::Twips ? length : length * TwipsPerPixel();
}

double Container::FromPixels(double pixels) const {
  return Unit() == ScaleMode::Pixels ? pixels : pixels * TwipsPerPixel();
}

}  // namespace platform
