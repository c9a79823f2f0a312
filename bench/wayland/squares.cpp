/*
 * Moves a fixed number of squares, the same way on every run for a given screen size. The
 * constructor scatters them and picks diagonal headings; each step walks both axes separately and
 * reports the area each square touched.
 */
#include "bench/wayland/squares.h"

#include <algorithm>

namespace bench {
namespace {

// The saver's whole colony, its critters' picture size and its benchmark's step.
constexpr int kSquares = 101;
constexpr std::int32_t kWidth = 43, kHeight = 42, kStep = 20;

}  // namespace

Squares::Squares(std::int32_t screen_width, std::int32_t screen_height)
    : width_(screen_width), height_(screen_height) {
  // A fixed spread, so that every run shows the same walk.
  std::uint32_t seed = 12345;
  // The range must be above zero, so the screen has to be wider than 43 and higher than 42.
  const auto next = [&seed](std::int32_t below) {
    seed = seed * 1103515245U + 12345U;
    return static_cast<std::int32_t>((seed >> 8) % static_cast<std::uint32_t>(below));
  };
  for (int i = 0; i < kSquares; ++i) {
    places_.push_back({next(width_ - kWidth), next(height_ - kHeight), kWidth, kHeight});
    headings_.push_back({next(2) == 0 ? kStep : -kStep, next(2) == 0 ? kStep : -kStep});
  }
}

std::vector<Box> Squares::Step() {
  std::vector<Box> changed;
  for (std::size_t i = 0; i < places_.size(); ++i) {
    Box& place = places_[i];
    const Box old = place;
    place.left = Walk(place.left, headings_[i].dx, width_ - place.width);
    place.top = Walk(place.top, headings_[i].dy, height_ - place.height);
    changed.push_back(Bounds(old, place));
  }
  return changed;
}

std::int32_t Squares::Walk(std::int32_t at, std::int32_t& d, std::int32_t room) {
  // On a 1920 wide screen room is 1877: from 1870 at 20 the heading flips to -20 and the square
  // lands on 1850. The clamp matters only where room is under two steps.
  if (at + d < 0 || at + d > room) d = -d;
  return std::clamp(at + d, 0, room);
}

Box Bounds(const Box& a, const Box& b) {
  const std::int32_t left = std::min(a.left, b.left), top = std::min(a.top, b.top);
  const std::int32_t right = std::max(a.left + a.width, b.left + b.width);
  const std::int32_t bottom = std::max(a.top + a.height, b.top + b.height);
  return {left, top, right - left, bottom - top};
}

}  // namespace bench
