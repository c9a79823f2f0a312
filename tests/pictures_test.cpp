// The pictures the program is built with, as the store holds them and as their files are.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "drawing/picture.h"
#include "embedded/icons.h"
#include "shell/picture_store.h"

namespace {

using platform::IconImage;
using zunk::kFrames;
using zunk::kHeadings;

// Colours are 0xAARRGGBB and these three are opaque; a pixel of 0 is transparent.
constexpr std::uint32_t kBlack = 0xFF000000;
constexpr std::uint32_t kDarkRed = 0xFF800000;
constexpr std::uint32_t kLightGrey = 0xFFC0C0C0;

// Loaded at the first call and kept until the process ends, so the image references the helpers
// hand out stay valid across tests.
const zunk::PictureStore& Store() {
  static const zunk::PictureStore store = zunk::LoadPictureStore();
  return store;
}

const IconImage& Critter(int frame, int heading) {
  return Store()
      .critters[static_cast<std::size_t>(frame)][static_cast<std::size_t>(heading)]
      .First();
}

// Pixels lie row after row from the top. Nothing checks the bounds: an x beyond the width would
// read from the next row.
std::uint32_t At(const IconImage& image, int x, int y) {
  return image.argb[static_cast<std::size_t>(y * image.width + x)];
}

// Gives positions as y * width + x, so two sets can be compared only between images of the same
// width.
std::set<int> PixelsOf(const IconImage& image, std::uint32_t colour) {
  std::set<int> pixels;
  for (std::size_t k = 0; k < image.argb.size(); ++k) {
    if (image.argb[k] == colour) pixels.insert(static_cast<int>(k));
  }
  return pixels;
}

struct Point {
  double x = 0;
  double y = 0;
};

// The mean position of a colour's pixels. In a 32 wide image, index 70 is x 6, y 2. With no pixel
// of the colour, both results are NaN, and every greater-than check on them fails.
Point Centroid(const IconImage& image, std::uint32_t colour) {
  Point sum;
  const std::set<int> pixels = PixelsOf(image, colour);
  for (const int k : pixels) {
    sum.x += k % image.width;
    sum.y += k / image.width;
  }
  const auto n = static_cast<double>(pixels.size());
  return {sum.x / n, sum.y / n};
}

TEST(CritterPictures, AreOne32By32ImageInTheCrittersColours) {
  for (int f = 0; f < kFrames; ++f) {
    for (int k = 0; k < kHeadings; ++k) {
      SCOPED_TRACE("frame " + std::to_string(f) + " heading " + std::to_string(k));
      const platform::Picture& picture =
          Store().critters[static_cast<std::size_t>(f)][static_cast<std::size_t>(k)];
      ASSERT_EQ(picture.Images().size(), 1u);
      const IconImage& image = picture.First();
      ASSERT_EQ(image.width, 32);
      ASSERT_EQ(image.height, 32);
      for (const std::uint32_t pixel : image.argb) {
        // A half transparent or blended edge pixel fails here: a pixel is one of the three colours
        // or nothing.
        ASSERT_TRUE(pixel == 0 || pixel == kBlack || pixel == kDarkRed || pixel == kLightGrey)
            << std::hex << pixel;
      }
      EXPECT_GT(PixelsOf(image, kDarkRed).size(), 100u) << "no body";
      EXPECT_FALSE(PixelsOf(image, kLightGrey).empty()) << "no shine on the wing cases";
      EXPECT_GT(PixelsOf(image, 0).size(), 500u) << "the desktop hardly shows around it";
    }
  }
}

// Walking moves the legs only: the body stays, and each frame differs from the others.
TEST(CritterPictures, FramesOfAHeadingShareTheBodyAndDifferInTheLegs) {
  for (int k = 0; k < kHeadings; ++k) {
    for (int f = 1; f < kFrames; ++f) {
      // Matching frame 0 is enough to make all the bodies equal, while the difference in the legs
      // has to be checked for each pair of frames.
      EXPECT_EQ(PixelsOf(Critter(f, k), kDarkRed), PixelsOf(Critter(0, k), kDarkRed)) << k;
      EXPECT_EQ(PixelsOf(Critter(f, k), kLightGrey), PixelsOf(Critter(0, k), kLightGrey)) << k;
      for (int g = 0; g < f; ++g) EXPECT_NE(Critter(f, k).argb, Critter(g, k).argb) << k;
    }
  }
}

// Heading k points k eighths of a turn clockwise from up. Head and antennae put the black
// pixels' centre ahead of the body's.
TEST(CritterPictures, FaceTheirHeading) {
  for (int f = 0; f < kFrames; ++f) {
    for (int k = 0; k < kHeadings; ++k) {
      const Point black = Centroid(Critter(f, k), kBlack);
      const Point body = Centroid(Critter(f, k), kDarkRed);
      const double dx = black.x - body.x;
      const double dy = black.y - body.y;
      const double turn = k * std::numbers::pi / 4;
      // The length of the offset along the heading, whose direction is (sin, -cos) because y grows
      // downwards. Heading 0 gives -dy, heading 2 gives dx.
      const double along = dx * std::sin(turn) - dy * std::cos(turn);
      EXPECT_GT(along, 1.0) << "frame " << f << " heading " << k;
      // Along divided by the offset's length is the cosine of the angle between them, so this
      // holds only within 22.5 degrees of the heading. Headings are 45 degrees apart, so no
      // picture can pass for its neighbour.
      EXPECT_GT(along, std::hypot(dx, dy) * std::cos(std::numbers::pi / 8))
          << "frame " << f << " heading " << k << " faces another way";
    }
  }
}

TEST(CursorPictures, IdleAndSprayingCansOfTwoSizes) {
  const std::vector<IconImage>& idle = Store().cursors[0].Images();
  const std::vector<IconImage>& spraying = Store().cursors[1].Images();
  for (const auto* images : {&idle, &spraying}) {
    ASSERT_EQ(images->size(), 2u);
    EXPECT_EQ((*images)[0].width, 32);
    EXPECT_EQ((*images)[0].height, 32);
    EXPECT_EQ((*images)[1].width, 48);
    EXPECT_EQ((*images)[1].height, 48);
    EXPECT_FALSE(PixelsOf((*images)[0], 0xFFFF0000).empty()) << "no red can";
  }
  // Only the small images tell the two states apart; the 48 pixel ones must be identical.
  EXPECT_NE(idle[0].argb, spraying[0].argb);
  EXPECT_EQ(idle[1].argb, spraying[1].argb);
  EXPECT_FALSE(PixelsOf(idle[1], 0xFF0000FF).empty()) << "no blue stripe";

  // The pointer's hot spot is the top left corner: the spray reaches it, the idle can does not.
  bool sprayed_corner = false;
  // One visible pixel in the corner's 4 by 4 is enough for the spray, but the idle can must leave
  // a whole 8 by 8 transparent.
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) sprayed_corner |= At(spraying[0], x, y) != 0;
  }
  EXPECT_TRUE(sprayed_corner);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) EXPECT_EQ(At(idle[0], x, y), 0u) << x << "," << y;
  }
}

// Reads a little-endian number from its highest byte down: the bytes 28 00 give 0x0028, or 40. The
// caller must have checked that offset + size lies within the bytes.
std::uint32_t Le(std::span<const std::uint8_t> bytes, std::size_t offset, int size) {
  std::uint32_t value = 0;
  for (int k = size - 1; k >= 0; --k) {
    value = value << 8 | bytes[offset + static_cast<std::size_t>(k)];
  }
  return value;
}

// What Windows reads of the files without decoding them: the directory and the bitmap headers
// say 16 colours at 32x32 and 256 at 48x48.
TEST(IconFiles, DeclareTheDepthOfEachSize) {
  std::vector<std::string> names = {"can_idle.ico", "can_spraying.ico"};
  for (int f = 0; f < kFrames; ++f) {
    for (int k = 0; k < kHeadings; ++k) {
      names.push_back("critter_h" + std::to_string(k) + "_f" + std::to_string(f) + ".ico");
    }
  }
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const std::span<const std::uint8_t> bytes = zunk::icons::Find(name);
    // The directory's 6 bytes and one entry of 16 are the least an icon file can hold.
    ASSERT_GE(bytes.size(), 22u);
    const std::uint32_t count = Le(bytes, 4, 2);
    ASSERT_EQ(count, name.starts_with("can") ? 2u : 1u);
    for (std::size_t k = 0; k < count; ++k) {
      // Entries follow the directory's head, at 6 and then at 22.
      const std::size_t entry = 6 + 16 * k;
      const std::uint32_t size = bytes[entry];
      const std::uint32_t bits = size == 32 ? 4 : 8;
      EXPECT_EQ(size, k == 0 ? 32u : 48u);
      EXPECT_EQ(bytes[entry + 1], size);
      // The count is a single byte and cannot hold 256, so 0 stands for it.
      EXPECT_EQ(bytes[entry + 2], bits == 4 ? 16u : 0u) << "colour count";
      EXPECT_EQ(Le(bytes, entry + 4, 2), 1u) << "planes";
      EXPECT_EQ(Le(bytes, entry + 6, 2), bits);
      const std::uint32_t length = Le(bytes, entry + 8, 4);
      const std::size_t header = Le(bytes, entry + 12, 4);
      // Asserted before the header is read, because the offset comes from the file itself.
      ASSERT_LE(header + length, bytes.size());
      // Rows are padded to 4 bytes. 32 pixels of 4 bits take 16 bytes, 512 for the image; 48
      // pixels of 8 bits take 48 bytes, 2304 for the image.
      const std::uint32_t xor_bytes = (size * bits + 31) / 32 * 4 * size;
      // The mask has one bit a pixel and the same padding: 48 pixels need 6 bytes but take 8, so
      // 384 for the image.
      const std::uint32_t and_bytes = (size + 31) / 32 * 4 * size;
      EXPECT_EQ(Le(bytes, header, 4), 40u);
      // The header's height counts the colour rows and the mask rows together.
      EXPECT_EQ(Le(bytes, header + 8, 4), 2 * size);
      EXPECT_EQ(Le(bytes, header + 14, 2), bits);
      EXPECT_EQ(Le(bytes, header + 20, 4), xor_bytes + and_bytes) << "image size";
      // 4 << bits is the palette, 4 bytes for each of 16 or 256 colours. The small image comes to
      // 40 + 64 + 512 + 128 = 744 bytes, the large one to 40 + 1024 + 2304 + 384 = 3752.
      EXPECT_EQ(length, 40 + (4u << bits) + xor_bytes + and_bytes);
    }
  }
}

}  // namespace
