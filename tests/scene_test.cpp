#include "drawing/scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "drawing/bands.h"

namespace {

using platform::IconImage;
using platform::Picture;
using platform::PixelRect;
using platform::PixelView;
using platform::Scene;

constexpr platform::Color kBackground = 0x00112233;  // as a Windows colour value

// 2 by 2, the top-right pixel masked out.
Picture Tile(std::uint32_t argb) {
  return Picture({IconImage{2, 2, {argb, 0x00000000, argb, argb}}});
}

struct Target {
  explicit Target(int width, int height)
      : pixels(static_cast<std::size_t>(width * height), 0xDEADBEEF),
        view{pixels.data(), width, height, width, platform::PixelOrder::Rgb} {}
  std::vector<std::uint32_t> pixels;
  PixelView view;
};

std::vector<PixelRect> Changes(Scene& scene) {
  const std::span<const PixelRect> changes = scene.Changes();
  return {changes.begin(), changes.end()};
}

TEST(Scene, DrawsBackgroundThenShownImagesInOrderThroughTheirMasks) {
  Scene scene(kBackground);
  scene.SetExtent(4, 3);
  scene.Add(Tile(0xFF0000FF), 0, 0, true);
  scene.Add(Tile(0xFF00FF00), 1, 0, true);
  scene.Add(Tile(0xFFFF0000), 2, 1, false);
  Target target(4, 3);
  scene.Draw(target.view, {0, 0, 4, 3});
  const std::uint32_t b = 0x00332211, blue = 0x0000FF, green = 0x00FF00;
  EXPECT_EQ(target.pixels, (std::vector<std::uint32_t>{blue, green, b, b,      //
                                                       blue, green, green, b,  //
                                                       b, b, b, b}));
}

// Wide enough for several pixels at a time and a remainder, at every start within the image, in
// both pixel orders, and on a target whose pixels carry an alpha channel, where every pixel drawn
// is opaque.
TEST(Scene, MaskHoldsForEveryPixelOfAWideImageInEitherOrder) {
  constexpr int kWidth = 11;
  std::vector<std::uint32_t> argb;
  for (std::uint32_t k = 0; k < 2 * kWidth; ++k) {
    argb.push_back(k % 3 == 1 ? 0x00FFFFFFu : 0xFF000000u | (0x010203u * (k + 1)));
  }
  Scene scene(kBackground);
  scene.SetExtent(kWidth + 3, 2);
  scene.Add(Picture({IconImage{kWidth, 2, argb}}), 1, 0, true);
  for (const auto& [order, alpha] :
       {std::pair{platform::PixelOrder::Rgb, 0u}, std::pair{platform::PixelOrder::Bgr, 0u},
        std::pair{platform::PixelOrder::Rgb, PixelView::kOpaque},
        std::pair{platform::PixelOrder::Bgr, PixelView::kOpaque}}) {
    for (int left = 0; left < 6; ++left) {
      Target target(kWidth + 3, 2);
      target.view.order = order;
      target.view.alpha = alpha;
      scene.Draw(target.view, {left, 0, kWidth + 3, 2});
      for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < kWidth + 3; ++x) {
          const bool in_image = x >= 1 && x <= kWidth;
          const std::uint32_t pixel =
              in_image ? argb[static_cast<std::size_t>(y * kWidth + x - 1)] : 0;
          std::uint32_t expected = platform::PixelOf(kBackground, order) | alpha;
          if (x < left) {
            expected = 0xDEADBEEF;
          } else if (pixel >> 24 != 0) {
            const std::uint32_t rgb = pixel & 0x00FFFFFFu;
            expected = (order == platform::PixelOrder::Rgb
                            ? rgb
                            : ((rgb & 0xFFu) << 16) | (rgb & 0xFF00u) | (rgb >> 16)) |
                       alpha;
          }
          EXPECT_EQ(target.view.At(x, y), expected) << "x " << x << " y " << y << " left " << left;
        }
      }
    }
  }
}

// A copy onto pixels with an alpha channel is opaque, whatever the source's top byte.
TEST(Pixels, ACopyOntoPixelsWithAlphaIsOpaqueInEitherOrder) {
  std::vector<std::uint32_t> source{0x00102030, 0xFF405060};
  const PixelView from{source.data(), 2, 1, 2, platform::PixelOrder::Rgb};
  for (const auto& [order, copied] :
       {std::pair{platform::PixelOrder::Rgb, std::vector<std::uint32_t>{0xFF102030, 0xFF405060}},
        std::pair{platform::PixelOrder::Bgr, std::vector<std::uint32_t>{0xFF302010, 0xFF605040}}}) {
    Target target(2, 1);
    target.view.order = order;
    target.view.alpha = PixelView::kOpaque;
    platform::Copy(target.view, from, {0, 0, 2, 1}, 0, 0);
    EXPECT_EQ(target.pixels, copied);
  }
}

TEST(Scene, DrawsOnlyTheAskedAreaAtTheOffsetAndWithinTheExtent) {
  Scene scene(kBackground);
  scene.SetExtent(2, 2);
  Target target(3, 3);
  scene.Draw(target.view, {-5, -5, 9, 9}, 1, 1);
  const std::uint32_t b = 0x00332211, untouched = 0xDEADBEEF;
  EXPECT_EQ(target.pixels, (std::vector<std::uint32_t>{untouched, untouched, untouched,  //
                                                       untouched, b, b, untouched, b, b}));
}

TEST(Scene, CollectsTheOldAndNewPlaceOfWhatChangedAndNothingElse) {
  Scene scene(kBackground);
  scene.SetExtent(100, 100);
  const std::size_t a = scene.Add(Tile(0xFF000000), 10, 10, true);
  const std::size_t hidden = scene.Add(Tile(0xFF000000), 50, 50, false);
  scene.ClearChanges();

  scene.Move(a, 11, 10);  // overlapping: one rectangle
  scene.Move(hidden, 60, 60);
  scene.SetPicture(a, scene.PictureOf(a));
  EXPECT_EQ(Changes(scene), (std::vector<PixelRect>{{10, 10, 13, 12}}));

  scene.ClearChanges();
  scene.Move(a, 40, 40);  // apart: two
  scene.SetVisible(hidden, true);
  EXPECT_EQ(Changes(scene),
            (std::vector<PixelRect>{{11, 10, 13, 12}, {40, 40, 42, 42}, {60, 60, 62, 62}}));

  scene.ClearChanges();
  scene.Move(a, 99, -1);  // clipped to the extent
  EXPECT_EQ(Changes(scene), (std::vector<PixelRect>{{40, 40, 42, 42}, {99, 0, 100, 1}}));

  scene.ClearChanges();
  scene.Move(a, 5000, 5000);  // passed through within one handler: never shown, never redrawn
  scene.Move(a, 20, 20);
  scene.SetVisible(a, false);
  scene.SetVisible(a, true);
  EXPECT_EQ(Changes(scene), (std::vector<PixelRect>{{99, 0, 100, 1}, {20, 20, 22, 22}}));
}

// 4 by 4 with only the middle 2 by 2 shown, at (10, 10): the rest never changes on the screen.
TEST(Scene, ChangesCoverOnlyShownPixelsAndJoinWhereThatDrawsNoMore) {
  std::vector<std::uint32_t> argb(16, 0x00FFFFFF);
  for (const std::size_t k : {5u, 6u, 9u, 10u}) argb[k] = 0xFF000000;
  const Picture middle({IconImage{4, 4, argb}});
  Scene scene(kBackground);
  scene.SetExtent(100, 100);
  const std::size_t a = scene.Add(middle, 10, 10, true);
  EXPECT_EQ(Changes(scene), (std::vector<PixelRect>{{0, 0, 100, 100}}));
  scene.ClearChanges();

  scene.Move(a, 11, 10);  // the bounds of both hold 6 pixels, the two 8: one rectangle
  EXPECT_EQ(Changes(scene), (std::vector<PixelRect>{{11, 11, 14, 13}}));
  scene.ClearChanges();

  scene.Move(a, 12, 11);  // slanting, the bounds would hold 9: two
  EXPECT_EQ(Changes(scene), (std::vector<PixelRect>{{12, 11, 14, 13}, {13, 12, 15, 14}}));
  scene.ClearChanges();

  // A new picture in the same place: its own shown pixels, which here hold the old ones.
  scene.SetPicture(a, Picture({IconImage{4, 4, std::vector<std::uint32_t>(16, 0xFF000000)}}));
  EXPECT_EQ(Changes(scene), (std::vector<PixelRect>{{12, 11, 16, 15}}));
}

TEST(Scene, ManyScatteredChangesBecomeOneRedrawOfTheWhole) {
  Scene scene(kBackground);
  scene.SetExtent(2000, 2000);
  for (int k = 1; k <= 300; ++k) scene.Changed({6 * k, 0, 6 * k + 2, 2});
  EXPECT_EQ(Changes(scene), (std::vector<PixelRect>{{0, 0, 2000, 2000}}));
}

TEST(Scene, HitTestFindsTheTopmostShownImage) {
  Scene scene(kBackground);
  scene.SetExtent(10, 10);
  const std::size_t below = scene.Add(Tile(0xFF000000), 0, 0, true);
  const std::size_t above = scene.Add(Tile(0xFF000000), 1, 1, true);
  const std::size_t hidden = scene.Add(Tile(0xFF000000), 1, 1, false);
  EXPECT_EQ(scene.HitTest(0, 0), below);
  EXPECT_EQ(scene.HitTest(1, 1), above);
  EXPECT_EQ(scene.HitTest(3, 3), std::nullopt);
  scene.SetVisible(above, false);
  EXPECT_EQ(scene.HitTest(1, 1), below);
  EXPECT_NE(scene.HitTest(2, 2), hidden);
}

// Whole rows where they fit in the capacity, pieces of a row where it is wider: every pixel of the
// area composed once, as the scene shows it, and no band larger than the capacity.
TEST(ComposeInBands, CoversTheAreaOnceWithinTheCapacity) {
  Scene scene(kBackground);
  scene.SetExtent(40, 30);
  scene.Add(Tile(0xFF0000FF), 5, 5, true);
  scene.Add(Tile(0xFF00FF00), 17, 12, true);
  Target whole(40, 30);
  scene.Draw(whole.view, {0, 0, 40, 30});
  const struct {
    PixelRect area;
    std::int32_t capacity;
    int bands;
  } cases[] = {
      {{0, 0, 40, 30}, 1200, 1}, {{0, 0, 40, 30}, 400, 3},  {{3, 4, 21, 17}, 40, 7},
      {{3, 4, 21, 17}, 7, 39},   {{0, 0, 40, 30}, 1, 1200}, {{5, 5, 5, 9}, 100, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.area.right - c.area.left) + " wide, capacity " +
                 std::to_string(c.capacity));
    std::vector<std::uint32_t> buffer(static_cast<std::size_t>(c.capacity));
    Target composed(40, 30);
    int bands = 0;
    platform::ComposeInBands(
        scene, c.area, c.capacity, platform::PixelOrder::Rgb,
        [&](std::int32_t count) {
          EXPECT_LE(count, c.capacity);
          return buffer.data();
        },
        [&](const PixelView& view, const PixelRect& band) {
          ++bands;
          EXPECT_EQ(view.width * view.height, (band.right - band.left) * (band.bottom - band.top));
          for (std::int32_t y = band.top; y < band.bottom; ++y) {
            for (std::int32_t x = band.left; x < band.right; ++x) {
              EXPECT_EQ(composed.view.At(x, y), 0xDEADBEEFu) << "composed twice";
              composed.view.At(x, y) = view.At(x - band.left, y - band.top);
            }
          }
        });
    EXPECT_EQ(bands, c.bands);
    for (std::int32_t y = 0; y < 30; ++y) {
      for (std::int32_t x = 0; x < 40; ++x) {
        const bool inside =
            x >= c.area.left && x < c.area.right && y >= c.area.top && y < c.area.bottom;
        ASSERT_EQ(composed.view.At(x, y), inside ? whole.view.At(x, y) : 0xDEADBEEFu)
            << x << "," << y;
      }
    }
  }
}

// A port keys what it made of a picture by the picture's identity: copies share it, and while a
// port holds it no later picture can take it over, even after the first one is gone.
TEST(Picture, IdentityIsSharedByCopiesAndNeverReused) {
  std::map<std::shared_ptr<const void>, int, std::owner_less<>> made;
  {
    const Picture first = Tile(0xFF000000);
    const Picture copy = first;
    made.emplace(first.Identity(), 1);
    EXPECT_EQ(made.count(copy.Identity()), 1u);
  }
  for (int k = 0; k < 100; ++k) EXPECT_EQ(made.count(Tile(0xFF000000).Identity()), 0u);
}

}  // namespace
