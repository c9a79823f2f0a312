#include "shell/picture_store.h"

#include <cstdint>
#include <vector>

namespace zunk {
namespace {

platform::IconImage Transparent(std::int32_t size) {
  return platform::IconImage{size, size,
                             std::vector<std::uint32_t>(static_cast<std::size_t>(size * size), 0)};
}

}  // namespace

// Every picture has the sizes the layout relies on; their pixels are transparent until the
// drawn icons take their place.
PictureStore LoadPictureStore() {
  PictureStore store;
  for (auto& frame : store.critters) {
    for (auto& picture : frame) picture = platform::Picture({Transparent(32)});
  }
  for (auto& cursor : store.cursors) {
    cursor = platform::Picture({Transparent(32), Transparent(48)});
  }
  return store;
}

}  // namespace zunk
