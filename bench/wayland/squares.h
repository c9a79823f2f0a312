#pragma once

#include <cstdint>
#include <vector>

namespace bench {

struct Box {
  std::int32_t left, top, width, height;
};

// Squares the size of a critter's picture, each a step each way at every frame and turned back
// at the screen's edges, as the saver's critters walk.
class Squares {
 public:
  Squares(std::int32_t screen_width, std::int32_t screen_height);

  // Moves every square; the boxes each covering one square's old and new place.
  std::vector<Box> Step();
  const std::vector<Box>& Places() const { return places_; }

 private:
  struct Heading {
    std::int32_t dx, dy;
  };
  static std::int32_t Walk(std::int32_t at, std::int32_t& d, std::int32_t room);

  std::int32_t width_, height_;
  std::vector<Box> places_;
  std::vector<Heading> headings_;
};

Box Bounds(const Box& a, const Box& b);

}  // namespace bench
