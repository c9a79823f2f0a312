#pragma once

#include <algorithm>
#include <cstdint>

#include "drawing/pixel_rect.h"
#include "drawing/pixels.h"

namespace platform {

// Composes an area of a scene, or of anything drawn as one (a layer), a band at a time, so that no
// window needs a picture of its own size: whole rows of the area, as many as capacity pixels hold,
// or pieces of a row capacity pixels wide where a row holds more. Each band is composed into the
// pixels take(count) gives (count at most capacity), rows packed one after another, then handed to
// put(view, band) with where it lies in the window. A port whose put is done with the pixels when
// it returns may give the same pixels every time.
template <typename Source, typename Take, typename Put>
void ComposeInBands(const Source& scene, const PixelRect& area, std::int32_t capacity,
                    PixelOrder order, Take&& take, Put&& put) {
  if (area.Empty() || capacity <= 0) return;
  const std::int32_t width = std::min(area.right - area.left, capacity);
  const std::int32_t rows = std::max(1, capacity / (area.right - area.left));
  for (std::int32_t top = area.top; top < area.bottom; top += rows) {
    const std::int32_t bottom = std::min(top + rows, area.bottom);
    for (std::int32_t left = area.left; left < area.right; left += width) {
      const PixelRect band{left, top, std::min(left + width, area.right), bottom};
      const std::int32_t band_width = band.right - band.left;
      const std::int32_t band_rows = band.bottom - band.top;
      const PixelView view{take(band_width * band_rows), band_width, band_rows, band_width, order};
      scene.Draw(view, band, -band.left, -band.top);
      put(view, band);
    }
  }
}

}  // namespace platform
