/*
 * Resizes a square image without blending, so each output pixel is either transparent or a colour
 * the source already has. InPixelSteps picks one of two paths: Halved reduces each 2x2 block
 * through BlockColour, and Multiplied repeats pixels inside a centred margin. Both start from a
 * Blank image and write into it.
 */
#include "pixel_steps.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

namespace icon_png {
namespace {

// Any alpha above zero counts as opaque, also a partly transparent pixel.
bool Opaque(std::uint32_t argb) {
  return (argb >> 24) != 0;
}

// A transparent square image.
platform::IconImage Blank(std::int32_t size) {
  return {size, size, std::vector<std::uint32_t>(static_cast<std::size_t>(size * size))};
}

std::uint32_t& PixelOf(platform::IconImage& image, std::int32_t x, std::int32_t y) {
  return image.argb[static_cast<std::size_t>(y * image.width + x)];
}

std::uint32_t PixelOf(const platform::IconImage& image, std::int32_t x, std::int32_t y) {
  return image.argb[static_cast<std::size_t>(y * image.width + x)];
}

// An unweighted sum from 0 to 765 that ignores alpha; it serves only to break ties.
int Brightness(std::uint32_t argb) {
  return static_cast<int>(((argb >> 16) & 0xFF) + ((argb >> 8) & 0xFF) + (argb & 0xFF));
}

// The colour most of the block's opaque pixels have, the darker on a tie; transparent where
// fewer than two are opaque.
std::uint32_t BlockColour(const std::array<std::uint32_t, 4>& block) {
  const auto opaque = std::count_if(block.begin(), block.end(), Opaque);
  if (opaque < 2) return 0;
  std::uint32_t best = 0;
  std::ptrdiff_t best_count = 0;
  for (const std::uint32_t colour : block) {
    if (!Opaque(colour)) continue;
    const std::ptrdiff_t count = std::count(block.begin(), block.end(), colour);
    // The first opaque pixel always wins against the starting count of 0, so `best` is a real
    // colour before any tie is judged. With two pixels each of two colours, the one with the lower
    // sum is kept, whatever their order.
    if (count > best_count || (count == best_count && Brightness(colour) < Brightness(best))) {
      best = colour;
      best_count = count;
    }
  }
  return best;
}

platform::IconImage Halved(const platform::IconImage& image) {
  platform::IconImage half = Blank(image.width / 2);
  const auto at = [&](std::int32_t x, std::int32_t y) { return PixelOf(image, x, y); };
  for (std::int32_t y = 0; y < half.height; ++y) {
    for (std::int32_t x = 0; x < half.width; ++x) {
      PixelOf(half, x, y) = BlockColour(
          {at(2 * x, 2 * y), at(2 * x + 1, 2 * y), at(2 * x, 2 * y + 1), at(2 * x + 1, 2 * y + 1)});
    }
  }
  return half;
}

platform::IconImage Multiplied(const platform::IconImage& image, std::int32_t size) {
  const std::int32_t factor = size / image.width;
  // Taking 48 from 32 gives factor 1 and a margin of 8 on each side; 256 from 48 gives factor 5,
  // 240 pixels and again a margin of 8.
  const std::int32_t margin = (size - factor * image.width) / 2;
  platform::IconImage large = Blank(size);
  for (std::int32_t y = 0; y < factor * image.height; ++y) {
    for (std::int32_t x = 0; x < factor * image.width; ++x) {
      PixelOf(large, margin + x, margin + y) = PixelOf(image, x / factor, y / factor);
    }
  }
  return large;
}

}  // namespace

platform::IconImage InPixelSteps(const platform::IconImage& image, std::int32_t size) {
  return 2 * size == image.width ? Halved(image) : Multiplied(image, size);
}

}  // namespace icon_png
