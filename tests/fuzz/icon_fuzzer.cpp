// The icon decoder on arbitrary bytes: it decodes them or refuses them with a ToolkitError, and
// every image it gives is no larger than the bytes could describe.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <vector>

#include "toolkit/error.h"
#include "toolkit/icon_file.h"

namespace {

[[noreturn]] void Fail(const char* what, std::size_t k) {
  std::fprintf(stderr, "image %zu: %s\n", k, what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<platform::IconImage> images;
  try {
    images = platform::DecodeIcon(std::span(data, size));
  } catch (const platform::ToolkitError&) {
    return 0;
  }
  // A 6-byte header and a 16-byte directory entry for each image.
  if (images.empty() || 6 + 16 * images.size() > size) Fail("more images than entries", 0);
  for (std::size_t k = 0; k < images.size(); ++k) {
    const platform::IconImage& image = images[k];
    if (image.width <= 0 || image.height <= 0) Fail("an empty size", k);
    const auto pixels = std::uint64_t{static_cast<std::uint32_t>(image.width)} *
                        static_cast<std::uint32_t>(image.height);
    if (image.argb.size() != pixels) Fail("width * height is not the number of pixels", k);
    // The sparsest image, 1 bit per pixel and a 1-bit mask, still needs 2 bits of each pixel.
    if (pixels > std::uint64_t{size} * 4) Fail("more pixels than the bytes hold", k);
  }
  return 0;
}
