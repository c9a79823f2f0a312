/*
 * Turns the bytes of an icon into ARGB pixel arrays, one per directory entry and in directory
 * order. DecodeIcon reads the directory and cuts out each image's bytes; DecodeImage checks the
 * bitmap header, locates palette, bitmap and mask one after another, then converts pixel by pixel.
 * File offsets and sizes go through Slice, which bounds them against the data. Any fault throws a
 * ToolkitError, so a single bad image discards the whole result.
 */
#include "toolkit/icon_file.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <string>

#include "toolkit/error.h"

namespace platform {
namespace {

using Bytes = std::span<const std::uint8_t>;

constexpr std::uint64_t kDirectorySize = 6;
constexpr std::uint64_t kEntrySize = 16;
constexpr std::uint64_t kInfoHeaderSize = 40;
constexpr std::uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G'};

[[noreturn]] void Malformed(const std::string& what) {
  throw ToolkitError(ErrorCode::InvalidPropertyValue, "icon data: " + what);
}

// Sizes are 64-bit so that no product of a file's fields wraps, even where size_t has 32 bits.
Bytes Slice(Bytes bytes, std::uint64_t offset, std::uint64_t count, const char* what) {
  // The offset is tested first so that the subtraction cannot wrap; adding offset and count
  // instead could. An empty slice exactly at the end is allowed.
  if (offset > bytes.size() || count > bytes.size() - offset) {
    Malformed(std::string(what) + " runs past the end");
  }
  return bytes.subspan(static_cast<std::size_t>(offset), static_cast<std::size_t>(count));
}

std::uint32_t U16(Bytes bytes, std::uint64_t offset) {
  const Bytes b = Slice(bytes, offset, 2, "a header");
  return static_cast<std::uint32_t>(b[0] | b[1] << 8);
}

std::uint32_t U32(Bytes bytes, std::uint64_t offset) {
  const Bytes b = Slice(bytes, offset, 4, "a header");
  // Each byte is widened before its shift: a top byte of 0x80 or more, shifted by 24 as an int,
  // would reach the sign bit.
  return static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
         static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24;
}

std::int32_t I32(Bytes bytes, std::uint64_t offset) {
  return static_cast<std::int32_t>(U32(bytes, offset));
}

// Bitmap rows are padded to whole 32-bit words.
std::uint64_t RowBytes(std::uint64_t width, std::uint64_t bits) {
  // For example, 33 pixels of 1 bit give (33 + 31) / 32 = 2 words, so 8 bytes.
  return (width * bits + 31) / 32 * 4;
}

// The palette index of pixel x in a row of 1, 4 or 8 bits per pixel, leftmost pixel in the high
// bits.
std::uint32_t IndexAt(Bytes row, std::uint64_t x, std::uint32_t bits) {
  const std::uint64_t bit = x * bits;
  const std::uint32_t byte = row[static_cast<std::size_t>(bit / 8)];
  // With 4 bits, pixel 3 starts at bit 12: byte 1, shift 8 - 4 - 4 = 0, the low half. Depths of 1,
  // 4 and 8 divide a byte evenly, so no pixel straddles two.
  const auto shift = static_cast<std::uint32_t>(8 - bits - bit % 8);
  return (byte >> shift) & ((1u << bits) - 1);
}

// One image: a BITMAPINFOHEADER, its palette, the XOR bitmap and the AND mask, both bottom-up.
IconImage DecodeImage(Bytes data) {
  // Tested before the header is read, since the signature would otherwise be taken for a header
  // size.
  if (data.size() >= sizeof kPngSignature &&
      std::equal(std::begin(kPngSignature), std::end(kPngSignature), data.begin())) {
    Malformed("PNG images are not supported");
  }
  const std::uint32_t header_size = U32(data, 0);
  if (header_size < kInfoHeaderSize) Malformed("the bitmap header is too short");
  const std::int32_t width = I32(data, 4);
  const std::int32_t double_height = I32(data, 8);
  const std::uint32_t bits = U16(data, 14);
  const std::uint32_t compression = U32(data, 16);
  const std::uint32_t colours_used = U32(data, 32);
  // The bitmap's height counts the XOR bitmap and the mask together.
  if (width <= 0 || double_height <= 0 || double_height % 2 != 0) {
    Malformed("the image size is invalid");
  }
  if (bits != 1 && bits != 4 && bits != 8 && bits != 32) {
    Malformed(std::to_string(bits) + " bits per pixel are not supported");
  }
  if (compression != 0) Malformed("compressed bitmaps are not supported");
  const bool paletted = bits <= 8;
  if (paletted && colours_used > 1u << bits) Malformed("the palette is larger than its depth");
  // A count of zero means a full palette, 16 entries at 4 bits. A 32-bit image may still declare
  // colours; they are not used, but their bytes must be skipped to reach the bitmap.
  const std::uint32_t palette_size = paletted && colours_used == 0 ? 1u << bits : colours_used;

  const std::int32_t height = double_height / 2;
  const auto w = static_cast<std::uint64_t>(width);
  const auto h = static_cast<std::uint64_t>(height);
  const std::uint64_t xor_stride = RowBytes(w, bits);
  const std::uint64_t and_stride = RowBytes(w, 1);
  // The palette starts after the header's declared size, so a header longer than 40 bytes is
  // accepted and its extra fields are ignored.
  const Bytes palette = Slice(data, header_size, std::uint64_t{palette_size} * 4, "the palette");
  const std::uint64_t xor_offset = header_size + palette.size();
  const Bytes xor_bits = Slice(data, xor_offset, xor_stride * h, "the bitmap");
  // A 32-bit image's alpha makes its mask redundant, so the mask is not required of it.
  const Bytes and_bits =
      paletted ? Slice(data, xor_offset + xor_bits.size(), and_stride * h, "the mask") : Bytes{};

  // The bitmap has already been found in the data, so this allocation is bounded by the input: at
  // most eight pixels for each byte of it.
  if (w * h > std::vector<std::uint32_t>().max_size()) Malformed("the image is too large");
  IconImage image{width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(w * h))};
  for (std::uint64_t y = 0; y < h; ++y) {
    // Rows are stored from the bottom, so output row 0 of a 32-row image comes from stored row 31.
    const Bytes row = xor_bits.subspan(static_cast<std::size_t>((h - 1 - y) * xor_stride));
    const Bytes mask =
        paletted ? and_bits.subspan(static_cast<std::size_t>((h - 1 - y) * and_stride)) : Bytes{};
    for (std::uint64_t x = 0; x < w; ++x) {
      std::uint32_t& out = image.argb[static_cast<std::size_t>(y * w + x)];
      if (!paletted) {
        const Bytes bgra = row.subspan(static_cast<std::size_t>(x * 4), 4);
        out = static_cast<std::uint32_t>(bgra[3]) << 24 |
              static_cast<std::uint32_t>(bgra[2]) << 16 | static_cast<std::uint32_t>(bgra[1]) << 8 |
              bgra[0];
        continue;
      }
      const std::uint32_t index = IndexAt(row, x, bits);
      // A palette may be shorter than the depth allows: with 10 colours at 4 bits, index 12 is
      // refused. This comes before the mask test, so even a transparent pixel needs a valid index.
      if (index >= palette_size) Malformed("a pixel's colour is not in the palette");
      if (IndexAt(mask, x, 1) != 0) continue;  // transparent: stays 0
      const Bytes bgr = palette.subspan(std::size_t{index} * 4, 3);
      out = 0xFF000000u | static_cast<std::uint32_t>(bgr[2]) << 16 |
            static_cast<std::uint32_t>(bgr[1]) << 8 | bgr[0];
    }
  }
  return image;
}

}  // namespace

std::vector<IconImage> DecodeIcon(std::span<const std::uint8_t> bytes) {
  if (U16(bytes, 0) != 0 || U16(bytes, 2) != 1) Malformed("not an icon");
  const std::uint32_t count = U16(bytes, 4);
  if (count == 0) Malformed("the icon has no images");
  std::vector<IconImage> images;
  images.reserve(count);
  for (std::uint32_t k = 0; k < count; ++k) {
    // Entry 2 starts at 6 + 2 * 16 = 38. Only its byte count, at 8, and offset from the start of
    // the icon, at 12, are used; dimensions come from the bitmap header.
    const Bytes entry = Slice(bytes, kDirectorySize + k * kEntrySize, kEntrySize, "the directory");
    images.push_back(DecodeImage(Slice(bytes, U32(entry, 12), U32(entry, 8), "an image")));
  }
  return images;
}

}  // namespace platform
