/*
 * Turns pixel maps into the bytes of one icon file. EncodeIcon writes the directory with an entry
 * for each image, then the images in the same order. The entries come first but hold each image's
 * size and offset, so ImageBytes works out the size beforehand and must agree with what PutImage
 * later appends.
 */
#include "tools/icon-maker/ico_writer.h"

#include <algorithm>
#include <cstddef>

namespace zunk::icon_maker {
namespace {

// Byte counts of the structures written field by field below. Adding or dropping a field there
// without changing these shifts the image offsets.
constexpr std::size_t kDirectorySize = 6;
constexpr std::size_t kEntrySize = 16;
constexpr std::size_t kInfoHeaderSize = 40;

// Rows are padded to whole 32-bit units: 17 pixels of 1 bit take 4 bytes, 33 take 8.
std::size_t RowBytes(int width, int bits) {
  return (static_cast<std::size_t>(width) * static_cast<std::size_t>(bits) + 31) / 32 * 4;
}

// Low byte first, as the format requires: 0x1234 becomes 34 12. Higher bits are dropped.
void Put16(std::vector<std::uint8_t>& out, std::size_t value) {
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
  out.push_back(static_cast<std::uint8_t>(value >> 8 & 0xFF));
}

void Put32(std::vector<std::uint8_t>& out, std::size_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16 & 0xFFFF);
}

struct Bitmap {
  std::vector<Colour> palette;      // 1 << bits entries
  std::vector<std::uint8_t> index;  // per pixel, top row first
};

// Gives each distinct colour one palette place, with black at 0. A legend of red, black and red
// again yields the palette black, red and the indices 1, 0, 1. Symbols outside the legend keep
// index 0.
Bitmap Indexed(const PixelMap& map) {
  Bitmap bitmap;
  bitmap.palette.push_back(Colour{});
  std::vector<std::uint8_t> of_symbol(256, 0);
  for (const LegendEntry& entry : map.legend) {
    const auto at = static_cast<std::size_t>(
        std::find(bitmap.palette.begin(), bitmap.palette.end(), entry.colour) -
        bitmap.palette.begin());
    if (at == bitmap.palette.size()) bitmap.palette.push_back(entry.colour);
    // A plain char may be signed, and a negative value would index outside the table.
    of_symbol[static_cast<unsigned char>(entry.symbol)] = static_cast<std::uint8_t>(at);
  }
  bitmap.palette.resize(std::size_t{1} << map.bits);  // ParseMap made sure the colours fit
  for (const std::string& row : map.rows) {
    for (const char symbol : row) {
      bitmap.index.push_back(of_symbol[static_cast<unsigned char>(symbol)]);
    }
  }
  return bitmap;
}

// For a 32 by 32 map of 4 bits: 40 + 64 for the palette + 16 * 32 + 4 * 32 = 744.
std::size_t ImageBytes(const PixelMap& map) {
  const auto height = static_cast<std::size_t>(map.height);
  return kInfoHeaderSize + (std::size_t{4} << map.bits) + RowBytes(map.width, map.bits) * height +
         RowBytes(map.width, 1) * height;
}

void PutImage(std::vector<std::uint8_t>& out, const PixelMap& map) {
  const Bitmap bitmap = Indexed(map);
  const auto width = static_cast<std::size_t>(map.width);
  const auto height = static_cast<std::size_t>(map.height);
  const std::size_t xor_stride = RowBytes(map.width, map.bits);
  const std::size_t and_stride = RowBytes(map.width, 1);
  const std::size_t pixel_bytes = (xor_stride + and_stride) * height;

  // BITMAPINFOHEADER; its height counts the XOR bitmap and the mask together.
  Put32(out, kInfoHeaderSize);
  Put32(out, width);
  Put32(out, 2 * height);
  Put16(out, 1);  // planes
  Put16(out, static_cast<std::size_t>(map.bits));
  Put32(out, 0);  // BI_RGB
  Put32(out, pixel_bytes);
  for (int k = 0; k < 4; ++k) Put32(out, 0);  // resolution and colour counts: the defaults

  for (const Colour& colour : bitmap.palette) {  // RGBQUAD
    out.insert(out.end(), {colour.blue, colour.green, colour.red, 0});
  }

  // Both bitmaps run bottom-up; the leftmost pixel takes a byte's high bits.
  const auto pixels_per_byte = static_cast<std::size_t>(8 / map.bits);
  // The test comes before the decrement, so the unsigned y runs from height - 1 to 0 and the loop
  // ends without using a wrapped value.
  for (std::size_t y = height; y-- > 0;) {
    std::vector<std::uint8_t> row(xor_stride, 0);
    for (std::size_t x = 0; x < width; ++x) {
      // At 4 bits a byte holds two pixels: x = 0 is shifted by 4 and x = 1 by 0. The depth must
      // divide 8, or pixels would straddle bytes.
      const std::size_t shift =
          (pixels_per_byte - 1 - x % pixels_per_byte) * static_cast<std::size_t>(map.bits);
      row[x / pixels_per_byte] |= static_cast<std::uint8_t>(bitmap.index[y * width + x] << shift);
    }
    out.insert(out.end(), row.begin(), row.end());
  }
  for (std::size_t y = height; y-- > 0;) {
    std::vector<std::uint8_t> row(and_stride, 0);
    for (std::size_t x = 0; x < width; ++x) {
      // A set bit marks a transparent pixel; x = 10 sets 0x20 in byte 1.
      if (map.rows[y][x] == kTransparent) row[x / 8] |= static_cast<std::uint8_t>(0x80 >> x % 8);
    }
    out.insert(out.end(), row.begin(), row.end());
  }
}

}  // namespace

std::vector<std::uint8_t> EncodeIcon(std::span<const PixelMap> images) {
  std::vector<std::uint8_t> out;
  Put16(out, 0);  // reserved
  Put16(out, 1);  // an icon
  Put16(out, images.size());

  // Image data starts right behind the directory: with two images at 6 + 2 * 16 = 38. If the first
  // takes 744 bytes, the second starts at 782.
  std::size_t offset = kDirectorySize + kEntrySize * images.size();
  for (const PixelMap& map : images) {
    const std::size_t bytes = ImageBytes(map);
    // ICONDIRENTRY: a width or height of 256 is written as 0, and so is the colour count of
    // 256 colours.
    out.push_back(static_cast<std::uint8_t>(map.width & 0xFF));
    out.push_back(static_cast<std::uint8_t>(map.height & 0xFF));
    out.push_back(static_cast<std::uint8_t>(map.bits < 8 ? 1 << map.bits : 0));
    out.push_back(0);  // reserved
    Put16(out, 1);     // planes
    Put16(out, static_cast<std::size_t>(map.bits));
    Put32(out, bytes);
    Put32(out, offset);
    offset += bytes;
  }
  for (const PixelMap& map : images) PutImage(out, map);
  return out;
}

}  // namespace zunk::icon_maker
