/*
 * Builds icon files byte by byte in memory and checks what DecodeIcon makes of them. A Bitmap
 * describes one image, Serialized turns it into header, palette and rows, and IconFile puts the
 * file header and directory in front. Good images are decoded and compared pixel by pixel. The
 * refusal tests spoil one part of a good file, or cut it short, and expect a ToolkitError. Those
 * spoiled files start from FourBit, so a change to that image also changes what they test.
 */
#include "toolkit/icon_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <vector>

#include "toolkit/error.h"

namespace {

using platform::DecodeIcon;
using platform::ErrorCode;
using platform::ToolkitError;
using Bytes = std::vector<std::uint8_t>;
using Argb = std::vector<std::uint32_t>;

void Put16(Bytes& out, std::uint32_t value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

// The low half goes first, so the bytes are little-endian on any host: 0x800000 is written as 00
// 00 80 00.
void Put32(Bytes& out, std::uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

// An image as an icon file stores it, written out field by field. Rows run bottom-up and are
// given already padded to 4 bytes; 0xAB in padding must never show.
struct Bitmap {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::uint32_t bits = 0;
  std::vector<std::uint32_t> palette;  // 0xRRGGBB
  Bytes xor_rows;
  Bytes and_rows;
  std::uint32_t header_size = 40;
  // The stored height counts colour rows and mask rows together, so a 2-row image stores 4. A
  // value other than 0 is written as it stands, which lets a test store an odd or negative height.
  std::int32_t stored_height = 0;  // 0: 2 * height
  std::uint32_t compression = 0;
  // Stays 0 where the palette is full for its depth, as with the 16 entries of FourBit; EightBit
  // stores 3 and has to say so.
  std::uint32_t colours_used = 0;
};

Bytes Serialized(const Bitmap& b) {
  Bytes out;
  // The fields up to the palette take 40 bytes. Another header_size changes only this number, not
  // the layout that follows.
  Put32(out, b.header_size);
  Put32(out, static_cast<std::uint32_t>(b.width));
  Put32(out, static_cast<std::uint32_t>(b.stored_height != 0 ? b.stored_height : 2 * b.height));
  Put16(out, 1);
  Put16(out, b.bits);
  Put32(out, b.compression);
  Put32(out, static_cast<std::uint32_t>(b.xor_rows.size() + b.and_rows.size()));
  Put32(out, 0);
  Put32(out, 0);
  Put32(out, b.colours_used);
  Put32(out, 0);
  for (const std::uint32_t rgb : b.palette) Put32(out, rgb);  // B, G, R, 0 in memory
  out.insert(out.end(), b.xor_rows.begin(), b.xor_rows.end());
  out.insert(out.end(), b.and_rows.begin(), b.and_rows.end());
  return out;
}

Bytes IconFile(const std::vector<Bitmap>& bitmaps) {
  Bytes out;
  Put16(out, 0);
  Put16(out, 1);
  Put16(out, static_cast<std::uint32_t>(bitmaps.size()));
  std::vector<Bytes> images;
  for (const Bitmap& b : bitmaps) images.push_back(Serialized(b));
  // Images start after the 6-byte header and one 16-byte entry each: at 22 for one image, at 54
  // for three.
  std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * images.size());
  for (std::size_t k = 0; k < images.size(); ++k) {
    // An entry has one byte each for width and height, so larger values lose their upper bits:
    // 0x7FFFFFFF becomes 0xFF.
    out.push_back(static_cast<std::uint8_t>(bitmaps[k].width));
    out.push_back(static_cast<std::uint8_t>(bitmaps[k].height));
    out.push_back(0);
    out.push_back(0);
    Put16(out, 1);
    Put16(out, bitmaps[k].bits);
    Put32(out, static_cast<std::uint32_t>(images[k].size()));
    Put32(out, offset);
    offset += static_cast<std::uint32_t>(images[k].size());
  }
  for (const Bytes& image : images) out.insert(out.end(), image.begin(), image.end());
  return out;
}

// 3x2, 16 colours. Top row: dark red, grey, transparent; bottom row: grey, black, dark red.
Bitmap FourBit() {
  Bitmap b{.width = 3, .height = 2, .bits = 4};
  // All 16 entries are stored; those not set below stay black, and pixel value 0 relies on that.
  b.palette.assign(16, 0);
  b.palette[1] = 0x800000;
  b.palette[2] = 0xC0C0C0;
  b.xor_rows = {0x20, 0x1F, 0xAB, 0xAB,   // bottom: 2 0 1, the last nibble padding
                0x12, 0x0F, 0xAB, 0xAB};  // top: 1 2 0
  // One bit per pixel, highest first: 0x1F is 0001 1111, its first three bits clear; 0x3F is 0011
  // 1111, its third bit set.
  b.and_rows = {0x1F, 0xAB, 0xAB, 0xAB,   // bottom: nothing masked, padding bits set
                0x3F, 0xAB, 0xAB, 0xAB};  // top: the third pixel masked
  return b;
}

// 10x1, 2 colours: the row crosses a byte; the last pixel masked.
Bitmap OneBit() {
  Bitmap b{.width = 10, .height = 1, .bits = 1, .palette = {0x000000, 0xFFFFFF}};
  b.xor_rows = {0xB2, 0xFF, 0xAB, 0xAB};  // 1011 0010 11
  b.and_rows = {0x00, 0x7F, 0xAB, 0xAB};  // 0000 0000 01
  return b;
}

// 2x2, 256 colours of which 3 are stored.
Bitmap EightBit() {
  Bitmap b{.width = 2, .height = 2, .bits = 8, .palette = {0x000000, 0x0000FF, 0x123456}};
  b.colours_used = 3;
  // Index 2 is the last entry stored, so the image reaches the end of its short palette without
  // passing it.
  b.xor_rows = {0, 2, 0xAB, 0xAB, 2, 1, 0xAB, 0xAB};
  b.and_rows = {0, 0, 0, 0, 0, 0, 0, 0};
  return b;
}

// 2x1 with its own alpha; its mask is set but does not count.
Bitmap ThirtyTwoBit() {
  Bitmap b{.width = 2, .height = 1, .bits = 32};
  // Each pixel is blue, green, red, alpha: 10 20 30 FF must come out as 0xFF302010.
  b.xor_rows = {0x10, 0x20, 0x30, 0xFF, 0x40, 0x50, 0x60, 0x80};
  b.and_rows = {0xC0, 0, 0, 0};
  return b;
}

TEST(DecodeIcon, FourBitImageTakesPaletteColoursWhereTheMaskIsClear) {
  const std::vector<platform::IconImage> images = DecodeIcon(IconFile({FourBit()}));
  ASSERT_EQ(images.size(), 1u);
  EXPECT_EQ(images[0].width, 3);
  EXPECT_EQ(images[0].height, 2);
  // Rows come out top first though stored bottom first, and a masked pixel is 0 as a whole.
  EXPECT_EQ(images[0].argb,
            (Argb{0xFF800000, 0xFFC0C0C0, 0x00000000, 0xFFC0C0C0, 0xFF000000, 0xFF800000}));
}

TEST(DecodeIcon, ReadsEveryDepthInTheFilesOrder) {
  const std::vector<platform::IconImage> images =
      DecodeIcon(IconFile({OneBit(), EightBit(), ThirtyTwoBit()}));
  ASSERT_EQ(images.size(), 3u);
  constexpr std::uint32_t w = 0xFFFFFFFF;
  constexpr std::uint32_t k = 0xFF000000;
  EXPECT_EQ(images[0].argb, (Argb{w, k, w, w, k, k, w, k, w, 0}));
  EXPECT_EQ(images[1].argb, (Argb{0xFF123456, 0xFF0000FF, 0xFF000000, 0xFF123456}));
  EXPECT_EQ(images[2].argb, (Argb{0xFF302010, 0x80605040}));
  for (const auto& image : images) {
    EXPECT_EQ(image.argb.size(), static_cast<std::size_t>(image.width * image.height));
  }
}

// Catches by hand, where EXPECT_THROW would check the type alone, so that the error code is
// compared too.
void ExpectRefused(const Bytes& bytes, const char* what) {
  try {
    DecodeIcon(bytes);
    ADD_FAILURE() << what << ": decoded";
  } catch (const ToolkitError& error) {
    EXPECT_EQ(error.Code(), ErrorCode::InvalidPropertyValue) << what;
  }
}

TEST(DecodeIcon, RefusesMalformedData) {
  // Changes the description before it is serialized, so the sizes and offsets in the directory
  // still fit the image.
  const auto image = [](const std::function<void(Bitmap&)>& change) {
    Bitmap b = FourBit();
    change(b);
    return IconFile({b});
  };
  // Changes bytes of the finished file, so the directory can contradict what follows it.
  const auto file = [](const std::function<void(Bytes&)>& change) {
    Bytes bytes = IconFile({FourBit()});
    change(bytes);
    return bytes;
  };
  // In the first entry, the size starts at 6 + 8 and the offset at 6 + 12. FourBit's image takes
  // 40 + 64 + 8 + 8 = 120 bytes in a file of 142, so an offset of 0xF0, 240, lies past the end.
  const struct {
    const char* what;
    Bytes bytes;
  } cases[] = {
      {"empty", {}},
      {"reserved word set", file([](Bytes& b) { b[0] = 1; })},
      {"a cursor, not an icon", file([](Bytes& b) { b[2] = 2; })},
      {"no images", file([](Bytes& b) { b[4] = 0; })},
      {"more images than entries", file([](Bytes& b) { b[4] = 2; })},
      {"image past the end", file([](Bytes& b) { b[6 + 12] = 0xF0; })},
      {"image longer than the file", file([](Bytes& b) { b[6 + 9] = 0x10; })},
      {"image shorter than its bitmap", file([](Bytes& b) { b[6 + 8] -= 1; })},
      {"core header", image([](Bitmap& b) { b.header_size = 12; })},
      {"24 bits per pixel", image([](Bitmap& b) { b.bits = 24; })},
      {"run-length compressed", image([](Bitmap& b) { b.compression = 2; })},
      {"no width", image([](Bitmap& b) { b.width = 0; })},
      {"odd stored height", image([](Bitmap& b) { b.stored_height = 3; })},
      {"top-down rows", image([](Bitmap& b) { b.stored_height = -4; })},
      {"huge width", image([](Bitmap& b) { b.width = 0x7FFFFFFF; })},
      {"huge height", image([](Bitmap& b) { b.stored_height = 0x7FFFFFFE; })},
      {"palette beyond the depth", image([](Bitmap& b) { b.colours_used = 17; })},
      {"pixel beyond the stored palette", image([](Bitmap& b) {
         // Count and palette shrink together, so the file stays consistent and only the pixels of
         // value 2 point past entries 0 and 1.
         b.colours_used = 2;
         b.palette.resize(2);
       })},
      {"PNG image", file([](Bytes& b) {
         const std::uint8_t png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
         // The only image starts at byte 22; the signature replaces its header size and width.
         std::copy(std::begin(png), std::end(png), b.begin() + 22);
       })},
  };
  for (const auto& c : cases) ExpectRefused(c.bytes, c.what);
}

// Every cut of a good file is refused rather than read past its end (AddressSanitizer watches).
TEST(DecodeIcon, RefusesEveryTruncation) {
  for (const Bytes& whole :
       {IconFile({FourBit()}), IconFile({OneBit(), EightBit(), ThirtyTwoBit()})}) {
    for (std::size_t size = 0; size < whole.size(); ++size) {
      // Copied into a vector of its own, since in a view of the whole file a read past the cut
      // would land on valid bytes and go unseen.
      const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
      EXPECT_THROW(DecodeIcon(cut), ToolkitError) << size << " of " << whole.size();
    }
  }
}

}  // namespace
