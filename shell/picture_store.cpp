#include "shell/picture_store.h"

#include <cstddef>
#include <string>

#include "embedded/icons.h"
#include "toolkit/icon_file.h"

namespace zunk {
namespace {

platform::Picture Icon(const std::string& name) {
  return platform::Picture(platform::DecodeIcon(icons::Find(name)));
}

// critter_h<heading>_f<frame>.ico; both are single digits.
std::string CritterFile(std::size_t frame, std::size_t heading) {
  std::string name = "critter_h?_f?.ico";
  name[9] = static_cast<char>('0' + heading);
  name[12] = static_cast<char>('0' + frame);
  return name;
}

}  // namespace

// The icons are compiled in from assets/icons, which tools/icon-maker makes from
// assets/pictures. critter_h0_f0.ico is also the program file's icon.
PictureStore LoadPictureStore() {
  PictureStore store;
  for (std::size_t frame = 0; frame < kFrames; ++frame) {
    for (std::size_t heading = 0; heading < kHeadings; ++heading) {
      store.critters[frame][heading] = Icon(CritterFile(frame, heading));
    }
  }
  store.cursors[0] = Icon("can_idle.ico");
  store.cursors[1] = Icon("can_spraying.ico");
  return store;
}

}  // namespace zunk
