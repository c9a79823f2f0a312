#pragma once

#include <cstdint>

#include "toolkit/bounded_array.h"

namespace zunk {

// One critter slot. A slot is empty while Alive is 0; X and Y are the critter's centre in
// pixels of the play surface; Heading 0 to 7 runs clockwise from north, 8 is resting; Frame 0
// to 2 is the walking-animation frame.
struct CritterSlot {
  std::int32_t Alive = 0;
  std::int32_t X = 0;
  std::int32_t Y = 0;
  std::int32_t Heading = 0;
  std::int32_t Frame = 0;
};

inline constexpr std::int32_t kLastColonySlot = 100;
inline constexpr std::int32_t kResting = 8;

// The colony: slot i is drawn by the sprite Image1(i). Every access checks its index.
using ColonyTable = platform::BoundedArray<CritterSlot, 0, kLastColonySlot>;

// The screen's right and bottom edges as the first tick measured them.
struct ScreenExtentRecord {
  std::int32_t MaxY = 0;
  std::int32_t MaxX = 0;
  std::int32_t Started = 0;
};

}  // namespace zunk
