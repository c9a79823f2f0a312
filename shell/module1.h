#pragma once

#include <cstdint>
#include <string>

namespace zunk {

// The program's shared values. One object per running program, owned by the Program.
struct Module1 {
  // The settings, pixels per tick and slots in use; only ReadSettings writes them.
  std::int32_t StepX = 0;
  std::int32_t StepY = 0;
  std::int32_t LastSlot = 0;
  std::int32_t BreedTime = 0;
  // The Windows directory without a trailing separator; it locates the settings file.
  std::string WinDir;
  // Twips in one screen pixel, measured by GetTwipsPerPixel.
  float TwipsPerPixel = 0;
};

}  // namespace zunk
