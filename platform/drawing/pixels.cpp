#include "drawing/pixels.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {
namespace {

std::uint32_t SwapRedBlue(std::uint32_t pixel) noexcept {
  return ((pixel & 0xFFu) << 16) | (pixel & 0xFF00u) | ((pixel >> 16) & 0xFFu);
}

// The same pixel read in the other order.
std::uint32_t Converted(std::uint32_t pixel, PixelOrder from, PixelOrder to) noexcept {
  return from == to ? pixel : SwapRedBlue(pixel);
}

#if defined(__SSE2__)
// Red and blue trade places in four pixels.
__m128i SwapRedBlueOfFour(__m128i pixels) noexcept {
  const __m128i low = _mm_set1_epi32(0xFF);
  return _mm_or_si128(_mm_or_si128(_mm_slli_epi32(_mm_and_si128(pixels, low), 16),
                                   _mm_and_si128(pixels, _mm_set1_epi32(0xFF00))),
                      _mm_and_si128(_mm_srli_epi32(pixels, 16), low));
}
#endif

// Draws the row four pixels at a time where the build has SSE2, through the mask without a
// branch: a sprite's outline would mispredict one at every edge. Returns how many it drew.
template <PixelOrder kOrder>
std::int32_t DrawFours([[maybe_unused]] std::uint32_t* to,
                       [[maybe_unused]] const std::uint32_t* from,
                       [[maybe_unused]] std::int32_t count,
                       [[maybe_unused]] std::uint32_t alpha) noexcept {
  std::int32_t column = 0;
#if defined(__SSE2__)
  const __m128i top = _mm_set1_epi32(static_cast<int>(alpha));
  for (; column + 4 <= count; column += 4) {
    const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + column));
    const __m128i under = _mm_loadu_si128(reinterpret_cast<const __m128i*>(to + column));
    const __m128i masked = _mm_cmpeq_epi32(_mm_srli_epi32(pixels, 24), _mm_setzero_si128());
    __m128i colour = _mm_and_si128(pixels, _mm_set1_epi32(0x00FFFFFF));
    if constexpr (kOrder == PixelOrder::Bgr) colour = SwapRedBlueOfFour(colour);
    colour = _mm_or_si128(colour, top);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + column),
                     _mm_or_si128(_mm_and_si128(masked, under), _mm_andnot_si128(masked, colour)));
  }
#endif
  return column;
}

// One row of an image over the target's, the pixels' order settled for the whole row.
template <PixelOrder kOrder>
void DrawRow(std::uint32_t* to, const std::uint32_t* from, std::int32_t count,
             std::uint32_t alpha) noexcept {
  for (std::int32_t column = DrawFours<kOrder>(to, from, count, alpha); column < count; ++column) {
    if (from[column] >> 24 == 0) continue;
    to[column] = Converted(from[column] & 0x00FFFFFFu, PixelOrder::Rgb, kOrder) | alpha;
  }
}

// Copies four pixels at a time where the build has SSE2, each with the alpha set and, where
// the orders differ, red and blue swapped; returns how many it copied. As fast as a plain copy:
// the loop compilers make of a lambda's is not.
std::int32_t CopyFours([[maybe_unused]] const std::uint32_t* from,
                       [[maybe_unused]] std::uint32_t* to, [[maybe_unused]] std::int32_t count,
                       [[maybe_unused]] bool swap, [[maybe_unused]] std::uint32_t alpha) noexcept {
  std::int32_t column = 0;
#if defined(__SSE2__)
  const __m128i top = _mm_set1_epi32(static_cast<int>(alpha));
  for (; column + 4 <= count; column += 4) {
    __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + column));
    if (swap) pixels = SwapRedBlueOfFour(pixels);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + column), _mm_or_si128(pixels, top));
  }
#endif
  return column;
}

// A row of pixels of the source's order as the target has them; alpha: what the target's
// pixels carry that the source's may lack.
void CopyRow(const std::uint32_t* from, std::int32_t count, std::uint32_t* to, bool swap,
             std::uint32_t alpha) noexcept {
  if (!swap && alpha == 0) {
    std::copy(from, from + count, to);
    return;
  }
  for (std::int32_t column = CopyFours(from, to, count, swap, alpha); column < count; ++column) {
    to[column] = (swap ? SwapRedBlue(from[column]) : from[column]) | alpha;
  }
}

}  // namespace

std::uint32_t PixelOf(Color color, PixelOrder order) noexcept {
  return Converted(color & 0x00FFFFFFu, PixelOrder::Bgr, order);
}

void Fill(const PixelView& target, PixelRect area, Color color) noexcept {
  area = Intersection(area, target.Extent());
  const std::uint32_t pixel = PixelOf(color, target.order) | target.alpha;
  for (std::int32_t y = area.top; y < area.bottom; ++y) {
    std::fill(&target.At(area.left, y), &target.At(area.right, y), pixel);
  }
}

void Copy(const PixelView& target, const PixelView& source, PixelRect area, std::int32_t dx,
          std::int32_t dy) noexcept {
  area = Intersection(Intersection(area, source.Extent()), target.Extent().Moved(-dx, -dy));
  for (std::int32_t y = area.top; y < area.bottom; ++y) {
    CopyRow(&source.At(area.left, y), area.right - area.left, &target.At(area.left + dx, y + dy),
            source.order != target.order, target.alpha & ~source.alpha);
  }
}

void DrawImage(const PixelView& target, const IconImage& image, std::int32_t x, std::int32_t y,
               PixelRect clip) noexcept {
  const PixelRect area =
      Intersection(Intersection(clip, target.Extent()), {x, y, x + image.width, y + image.height});
  for (std::int32_t row = area.top; row < area.bottom; ++row) {
    const std::uint32_t* from =
        &image.argb[static_cast<std::size_t>((row - y) * image.width + (area.left - x))];
    std::uint32_t* to = &target.At(area.left, row);
    if (target.order == PixelOrder::Rgb) {
      DrawRow<PixelOrder::Rgb>(to, from, area.right - area.left, target.alpha);
    } else {
      DrawRow<PixelOrder::Bgr>(to, from, area.right - area.left, target.alpha);
    }
  }
}

}  // namespace platform
