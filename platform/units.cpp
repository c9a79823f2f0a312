/*
 * Converts between twips, pixels and a container's unit; at 15 twips per pixel, 300 twips become
 * 20 in a pixel container.
 */
#include "platform/units.h"

namespace platform {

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
