#include <algorithm>
#include <cstdint>
#include <limits>

#include "shell/form1.h"
#include "toolkit/numbers.h"

namespace zunk {
namespace {

using platform::Floor;
using platform::Nearest;

// The move of one coordinate: nearest(draw + (coordinate + delta)). Sums beyond the 32-bit
// range (hand-edited steps only) stop at the range's end; the next wrap brings the critter back.
std::int32_t Stepped(std::int32_t coordinate, std::int64_t delta, float draw) {
  const double target = static_cast<double>(draw) + static_cast<double>(coordinate + delta);
  return Nearest(std::clamp(target, double{std::numeric_limits<std::int32_t>::min()},
                            double{std::numeric_limits<std::int32_t>::max()}));
}

void Wrap(CritterSlot& slot, const ScreenExtentRecord& extent) {
  if (slot.X < 0) slot.X = extent.MaxX;
  if (slot.Y < 0) slot.Y = extent.MaxY;
  if (slot.X > extent.MaxX) slot.X = 0;
  if (slot.Y > extent.MaxY) slot.Y = 0;
}

struct Direction {
  std::int32_t dx;  // -1, 0 or +1 times StepX
  std::int32_t dy;  // -1, 0 or +1 times StepY
};

// Headings 0 to 7, clockwise from north; y grows downwards.
constexpr Direction kDirections[8] = {{0, -1}, {1, -1}, {1, 0},  {1, 1},
                                      {0, 1},  {-1, 1}, {-1, 0}, {-1, -1}};

}  // namespace

// Every 10 ms: the first tick measures the screen, every later one runs the colony.
void Form1::Timer1_Timer() {
  Picture1.SetVisible(true);
  if (ScreenExtent.Started == 0) {
    MeasureScreen();
  } else {
    RunColony();
  }
}

void Form1::MeasureScreen() {
  platform::SystemServices& system = runtime_.System();
  const platform::Hwnd desktop = system.GetDesktopWindow();
  platform::Rect rect{};
  system.GetWindowRect(desktop, rect);
  GetTwipsPerPixel();
  ScreenExtent.MaxX = rect.right;
  ScreenExtent.MaxY = rect.bottom;
  ScreenExtent.Started = 1;
}

void Form1::RunColony() {
  const std::int32_t last = module1_.LastSlot;
  for (std::int32_t i = 0; i <= last; ++i) {
    if (Colony(i).Alive == 0) {
      Breed(i);
    } else {
      Live(i);
    }
  }
}

// An empty slot is filled with a chance of 1 in BreedTime. The new critter shows where its sprite
// lay until the next tick places it.
void Form1::Breed(std::int32_t i) {
  if (static_cast<double>(runtime_.Rnd()) * module1_.BreedTime >= 1) return;
  CritterSlot& slot = Colony(i);
  platform::ImageControl& sprite = Image1(i);
  sprite.SetVisible(true);
  slot.Y =
      Nearest(static_cast<double>(runtime_.Rnd()) * static_cast<double>(Picture1.ScaleHeight()));
  slot.X =
      Nearest(static_cast<double>(runtime_.Rnd()) * static_cast<double>(Picture1.ScaleWidth()));
  slot.Alive = 1;
  slot.Heading = Nearest(Floor(static_cast<double>(runtime_.Rnd()) * 8));
  sprite.SetPicture(Image2(slot.Heading).GetPicture());
}

// A living critter wraps, may turn (one in ten), steps its animation, moves and is placed.
void Form1::Live(std::int32_t i) {
  CritterSlot& slot = Colony(i);
  Wrap(slot, ScreenExtent);
  if (Floor(static_cast<double>(runtime_.Rnd()) * 10) == 0) {
    slot.Heading = Nearest(Floor(static_cast<double>(runtime_.Rnd()) * 9));
  }
  if (slot.Heading < kResting) Animate(i);
  if (slot.Heading >= 0 && slot.Heading < kResting) {
    const Direction direction = kDirections[slot.Heading];
    const float r1 = runtime_.Rnd();
    const float r2 = runtime_.Rnd();
    slot.X = Stepped(slot.X, std::int64_t{direction.dx} * module1_.StepX, r1);
    slot.Y = Stepped(slot.Y, std::int64_t{direction.dy} * module1_.StepY, r2);
  }
  Place(i);
}

void Form1::Animate(std::int32_t i) {
  CritterSlot& slot = Colony(i);
  slot.Frame = platform::Add(slot.Frame, 1);
  if (slot.Frame > 2) slot.Frame = 0;
  Image1(i).SetPicture(FramePicture(slot.Frame, slot.Heading));
}

const platform::Picture& Form1::FramePicture(std::int32_t frame, std::int32_t heading) {
  switch (frame) {
    case 0: return Image2(heading).GetPicture();
    case 1: return Image3(heading).GetPicture();
    default: return Image4(heading).GetPicture();
  }
}

// The sprite is centred on the critter; whatever lies beyond the play surface is clipped.
void Form1::Place(std::int32_t i) {
  const CritterSlot& slot = Colony(i);
  platform::ImageControl& sprite = Image1(i);
  sprite.SetLeft(static_cast<float>(slot.X - static_cast<double>(sprite.Width()) / 2));
  sprite.SetTop(static_cast<float>(slot.Y - static_cast<double>(sprite.Height()) / 2));
  sprite.SetVisible(true);
}

}  // namespace zunk
