#include "qt/qt_surface.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

#include "qt/image_view.h"
#include "toolkit/error.h"

namespace platform::qt {
namespace {

constexpr std::size_t kLargePage = std::size_t{2} << 20;

// An image of a screen's size lies on 2 MiB pages where the system hands them out: redrawing the
// areas of a hundred sprites reads a few pixels from each of thousands of rows, one 4 KiB page
// apart, and finding that many small pages costs more than the pixels themselves.
QImage ImageOf(std::int32_t width, std::int32_t height) {
  const std::size_t bytes = static_cast<std::size_t>(std::max(width, 0)) *
                            static_cast<std::size_t>(std::max(height, 0)) * sizeof(std::uint32_t);
  if (bytes < kLargePage) return {width, height, QImage::Format_RGB32};
  if (width > std::numeric_limits<int>::max() / 4) return {};
  const std::size_t rounded = (bytes + kLargePage - 1) / kLargePage * kLargePage;
  void* memory = std::aligned_alloc(kLargePage, rounded);
  if (memory == nullptr) return {};
  madvise(memory, rounded, MADV_HUGEPAGE);
  return {static_cast<uchar*>(memory),
          width,
          height,
          width * 4,
          QImage::Format_RGB32,
          [](void* pixels) { std::free(pixels); },
          memory};
}

}  // namespace

QtSurface::QtSurface(QtSystem& system, std::int32_t width, std::int32_t height, Color background)
    : system_(system), background_(background), dc_(system.Register(image_)) {
  Resize(width, height);
}

QtSurface::~QtSurface() {
  system_.Unregister(dc_);
}

// When the memory for the new size cannot be had, the image stays as it was.
void QtSurface::Resize(std::int32_t width, std::int32_t height) {
  QImage resized = ImageOf(width, height);
  if (resized.isNull() && width > 0 && height > 0) {
    throw FatalError(ErrorCode::OutOfMemory, "no memory for an image of " + std::to_string(width) +
                                                 " by " + std::to_string(height) + " pixels");
  }
  const PixelView view = ViewOf(resized);
  Fill(view, view.Extent(), background_);
  Copy(view, ViewOf(image_), view.Extent(), 0, 0);
  image_ = std::move(resized);
}

PixelView QtSurface::Pixels() {
  return ViewOf(image_);
}

}  // namespace platform::qt
