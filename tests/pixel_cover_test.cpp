/*
 * Checks that Cover turns overlapping areas into separate rectangles holding the same pixels.
 * Chosen cases fix the exact rectangles and their order; random ones are checked pixel by pixel on
 * a counting grid, where the shape of the pieces does not matter. Rectangles are left, top, right,
 * bottom, with the right and bottom edges outside.
 */
#include "drawing/pixel_cover.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

using platform::Cover;
using platform::PixelRect;

struct CoverCase {
  // Becomes the end of the test's name, so it may hold only letters, digits and underscores and
  // must be unique.
  const char* name;
  std::vector<PixelRect> areas;
  std::vector<PixelRect> cover;  // in the order bands and runs come
};

class Covers : public ::testing::TestWithParam<CoverCase> {};

TEST_P(Covers, HoldEachPixelOnceInAsFewRectanglesAsItsRowsAllow) {
  // The comparison is between lists, so the right pieces in another order fail too.
  std::vector<PixelRect> cover = Cover(GetParam().areas);
  EXPECT_EQ(cover, GetParam().cover);
}

INSTANTIATE_TEST_SUITE_P(
    Areas, Covers,
    ::testing::Values(
        CoverCase{"none", {}, {}},
        CoverCase{"empty_ones_are_left_out", {{5, 5, 5, 9}, {0, 0, 2, 2}, {3, 3, 1, 1}},
                  {{0, 0, 2, 2}}},
        CoverCase{"one_inside_another", {{0, 0, 10, 10}, {2, 2, 4, 4}}, {{0, 0, 10, 10}}},
        CoverCase{"side_by_side_become_one", {{0, 0, 4, 4}, {4, 0, 8, 4}}, {{0, 0, 8, 4}}},
        CoverCase{"one_above_another_become_one", {{0, 0, 4, 4}, {0, 4, 4, 9}}, {{0, 0, 4, 9}}},
        CoverCase{"overlapping_corners",
                  {{0, 0, 4, 4}, {2, 2, 6, 6}},
                  {{0, 0, 4, 2}, {0, 2, 6, 4}, {2, 4, 6, 6}}},
        CoverCase{"apart_on_one_band", {{6, 0, 8, 2}, {0, 0, 2, 2}}, {{0, 0, 2, 2}, {6, 0, 8, 2}}},
        CoverCase{"a_gap_between_bands", {{0, 0, 2, 2}, {0, 5, 2, 7}}, {{0, 0, 2, 2}, {0, 5, 2, 7}}}),
    [](const ::testing::TestParamInfo<CoverCase>& each) { return std::string(each.param.name); });

// Many overlapping sprite-sized areas on a small screen: every pixel of theirs is covered exactly
// once, and none beside them.
TEST(Cover, OfManyAreasCoversTheirPixelsEachOnce) {
  constexpr int kSide = 64;
  std::mt19937 random(7);
  // Starting at -8 puts some areas partly left of or above the origin, and a size of 0 makes empty
  // ones.
  std::uniform_int_distribution<int> place(-8, kSide), size(0, 20);
  for (int trial = 0; trial < 200; ++trial) {
    std::vector<PixelRect> areas;
    // Runs from 0 to 39 areas, five times over, so no areas at all is tried as well.
    const int count = trial % 40;
    for (int i = 0; i < count; ++i) {
      const int left = place(random), top = place(random);
      areas.push_back({left, top, left + size(random), top + size(random)});
    }
    // Shifted by 8, the 128 by 128 grid holds coordinates from -8 to 119; the areas end at 84 at
    // most.
    std::vector<int> inside(kSide * 2 * kSide * 2, 0), covered(inside.size(), 0);
    auto mark = [](std::vector<int>& grid, const PixelRect& area) {
      for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
          ++grid[static_cast<std::size_t>((y + 8) * kSide * 2 + x + 8)];
        }
      }
    };
    for (const PixelRect& area : areas) mark(inside, area);
    for (const PixelRect& piece : Cover(areas)) {
      // An empty piece would leave no mark on the grid, so only this check can catch it.
      ASSERT_FALSE(piece.Empty());
      mark(covered, piece);
    }
    for (std::size_t pixel = 0; pixel < inside.size(); ++pixel) {
      // Inside counts how many areas share a pixel, covered how many pieces do. A 2 in covered is
      // an overlap, a 0 over an area is a gap, and a 1 beside the areas is a piece too large.
      ASSERT_EQ(covered[pixel], inside[pixel] > 0 ? 1 : 0) << "trial " << trial << " pixel " << pixel;
    }
  }
}

}  // namespace
