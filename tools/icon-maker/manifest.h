#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/icon-maker/pixel_map.h"

namespace zunk::icon_maker {

// One image of an icon: a pixel map, turned in the order given.
struct ImageRecipe {
  std::string map;  // file name in the pictures folder
  std::vector<Turn> turns;
};

struct IconRecipe {
  std::string file;  // the .ico to write
  std::vector<ImageRecipe> images;
  int line = 0;
};

// The manifest names every icon, one a line, each image separated by '+':
//   critter_h2_f0.ico: critter_up_f0.txt rotate 90
//   can_idle.ico: can_idle_32.txt + can_48.txt
// A turn is `rotate 90`, `rotate 180`, `rotate 270` (clockwise) or `mirror` (left to right).
// '#' starts a comment line. Raises InputError for a malformed line or an icon named twice.
std::vector<IconRecipe> ParseManifest(std::string_view text);

}  // namespace zunk::icon_maker
