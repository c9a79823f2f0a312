#pragma once

#include <array>

#include "drawing/picture.h"

namespace zunk {

inline constexpr int kHeadings = 8;
inline constexpr int kFrames = 3;

// The pictures the play window's store holds: the critter facing each heading in each frame,
// and the idle and the spraying spray can.
struct PictureStore {
  std::array<std::array<platform::Picture, kHeadings>, kFrames> critters;
  std::array<platform::Picture, 2> cursors;
};

PictureStore LoadPictureStore();

}  // namespace zunk
