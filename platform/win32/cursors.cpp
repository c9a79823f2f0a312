/*
 * Turns pictures into system cursors and caches them by picture identity. On a first request the
 * image is split into a one-bit mask and a 32-bit colour bitmap, which are joined into a cursor;
 * later requests return the same handle, which stays valid until the cache is destroyed.
 */
#include "win32/cursors.h"

#include <cstdint>
#include <vector>

namespace platform::win32 {
namespace {

// The image's mask: one bit a pixel, set where it is transparent, rows padded to 16 bits.
HBITMAP MaskOf(const IconImage& image) {
  // Rounds up to whole 16-bit words: a width of 17 gives 32 / 16 * 2 = 4 bytes.
  const std::size_t row_bytes = static_cast<std::size_t>((image.width + 15) / 16 * 2);
  std::vector<std::uint8_t> bits(row_bytes * static_cast<std::size_t>(image.height), 0);
  for (std::int32_t y = 0; y < image.height; ++y) {
    for (std::int32_t x = 0; x < image.width; ++x) {
      if (image.argb[static_cast<std::size_t>(y * image.width + x)] >> 24 != 0) continue;
      // The leftmost pixel is the highest bit: x = 10 sets 0x20 in byte 1 of the row.
      bits[static_cast<std::size_t>(y) * row_bytes + static_cast<std::size_t>(x / 8)] |=
          static_cast<std::uint8_t>(0x80u >> (x % 8));
    }
  }
  return CreateBitmap(image.width, image.height, 1, 1, bits.data());
}

// The image's colours with their alpha, black where transparent.
HBITMAP ColoursOf(const IconImage& image) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = image.width;
  // A negative height makes the rows run top-down, in the order of argb, so one index serves both.
  info.bmiHeader.biHeight = -image.height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (bitmap == nullptr) return nullptr;
  auto* pixels = static_cast<std::uint32_t*>(bits);
  for (std::size_t k = 0; k < image.argb.size(); ++k) {
    pixels[k] = image.argb[k] >> 24 == 0 ? 0 : image.argb[k];
  }
  return bitmap;
}

HCURSOR Made(const IconImage& image) {
  // Zeroed fields put the hot spot at (0, 0); fIcon FALSE makes it a cursor.
  ICONINFO info{};
  info.fIcon = FALSE;
  info.hbmMask = MaskOf(image);
  info.hbmColor = ColoursOf(image);
  HCURSOR cursor = CreateIconIndirect(&info);
  // CreateIconIndirect copies both bitmaps, so these are still ours to delete.
  DeleteObject(info.hbmMask);
  DeleteObject(info.hbmColor);
  return cursor;
}

}  // namespace

Cursors::~Cursors() {
  // The shared system arrow never enters the map, so it is not destroyed here.
  for (const auto& [picture, cursor] : made_) DestroyCursor(cursor);
}

HCURSOR Cursors::For(const Picture& picture) {
  if (picture.Empty()) return LoadCursor(nullptr, IDC_ARROW);
  const auto found = made_.find(picture.Identity());
  if (found != made_.end()) return found->second;
  HCURSOR cursor = Made(picture.First());
  made_.emplace(picture.Identity(), cursor);
  return cursor;
}

}  // namespace platform::win32
