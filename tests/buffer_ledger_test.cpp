/*
 * Checks which buffer the ledger picks for the next picture, which areas it wants composed and
 * which it reports as damage. Surface plays the ledger's caller: Put stamps the scene and tells
 * the ledger, Show asks for a picture and copies just the listed areas from the scene, and Release
 * hands a buffer back. An area the ledger forgot stays behind as an older stamp, so ShowsScene
 * fails. A shown buffer counts as busy until it is released.
 */
#include "drawing/buffer_ledger.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <random>
#include <vector>

#include "drawing/pixel_cover.h"

namespace {

using platform::BufferLedger;
using platform::PixelRect;

constexpr PixelRect kExtent{0, 0, 32, 24};

// What the ledger leaves to its caller: buffers of stamps, and a scene whose pixels take a new
// stamp each time an area is put. A buffer is right where it holds the scene's stamps.
class Surface {
 public:
  explicit Surface(std::size_t most = 3, PixelRect extent = kExtent)
      : ledger_(most), extent_(extent), scene_(Pixels(extent), 0) {}

  // A stamp is used for one put alone, so a buffer that missed a put differs from the scene even
  // where the same area was put before. The ledger gets the area unclipped and has to clip it
  // itself.
  void Put(const PixelRect& area) {
    ++stamp_;
    ForEachPixel(Clipped(area), [&](std::size_t at) { scene_[at] = stamp_; });
    ledger_.Put(area);
  }
  // The next picture, composed into its buffer as the caller would; none if there was none.
  std::optional<BufferLedger::Picture> Show() {
    auto picture = ledger_.Next(extent_, [this](BufferLedger::Id id, const PixelRect& extent) {
      if (refuse_) return false;
      // Stamps count up from 1 and the scene starts at 0, so a pixel left at -1 can never pass for
      // a composed one.
      buffers_[id].assign(Pixels(extent), -1);  // new memory holds anything
      return true;
    });
    // Next may drop buffers even when it gives no picture, so this comes before the early return;
    // Buffers() then counts only what the ledger still holds.
    std::erase_if(buffers_, [this](const auto& held) { return !ledger_.Holds(held.first); });
    if (!picture) return picture;
    for (const PixelRect& area : picture->compose) {
      ForEachPixel(area, [&](std::size_t at) { buffers_.at(picture->buffer)[at] = scene_[at]; });
    }
    return picture;
  }
  void Release(BufferLedger::Id id) { ledger_.Released(id); }
  bool ShowsScene(BufferLedger::Id id) const { return buffers_.at(id) == scene_; }
  std::size_t Buffers() const { return buffers_.size(); }
  void Refuse(bool refuse) { refuse_ = refuse; }
  BufferLedger& Ledger() { return ledger_; }

 private:
  static std::size_t Pixels(const PixelRect& extent) {
    return static_cast<std::size_t>(extent.Area());
  }
  PixelRect Clipped(const PixelRect& area) const { return platform::Intersection(area, extent_); }
  template <typename Visit>
  void ForEachPixel(const PixelRect& area, Visit visit) const {
    for (std::int32_t y = area.top; y < area.bottom; ++y) {
      for (std::int32_t x = area.left; x < area.right; ++x) {
        // Takes right as the row width, which holds only for an extent starting at 0, 0: with 32
        // pixels a row, pixel (2, 1) is at 34.
        visit(static_cast<std::size_t>(y * extent_.right + x));
      }
    }
  }

  BufferLedger ledger_;
  PixelRect extent_;
  std::vector<int> scene_;
  std::map<BufferLedger::Id, std::vector<int>> buffers_;
  int stamp_ = 0;
  bool refuse_ = false;
};

std::int64_t AreaOf(const std::vector<PixelRect>& areas) {
  std::int64_t total = 0;
  for (const PixelRect& area : areas) total += area.Area();
  return total;
}

TEST(BufferLedger, ComposesANewBufferWholeAndDamagesWhatWasPut) {
  Surface surface;
  surface.Put({1, 1, 3, 3});
  const auto first = surface.Show();
  ASSERT_TRUE(first);
  // The buffer is new, so all 32 * 24 = 768 pixels are needed although the put changed only 4.
  EXPECT_EQ(AreaOf(first->compose), kExtent.Area());
  EXPECT_EQ(first->damage, (std::vector<PixelRect>{{1, 1, 3, 3}}));
  EXPECT_TRUE(surface.ShowsScene(first->buffer));
  EXPECT_FALSE(surface.Ledger().Pending());
}

TEST(BufferLedger, AReleasedBufferIsComposedWithWhatItMissedAndTheNewAreasOnce) {
  Surface surface;
  surface.Put(kExtent);
  const auto first = surface.Show();  // busy from now on
  surface.Put({0, 0, 4, 4});
  const auto second = surface.Show();
  ASSERT_TRUE(first && second);
  ASSERT_NE(first->buffer, second->buffer);
  surface.Release(first->buffer);
  surface.Put({2, 2, 6, 6});
  const auto third = surface.Show();
  ASSERT_TRUE(third);
  EXPECT_EQ(third->buffer, first->buffer);
  EXPECT_EQ(third->damage, (std::vector<PixelRect>{{2, 2, 6, 6}}));
  // The first buffer missed the put of {0, 0, 4, 4} and lacks {2, 2, 6, 6}: 16 + 16 pixels, less
  // the 4 they share, is 28.
  EXPECT_EQ(AreaOf(third->compose), 4 * 4 + 4 * 4 - 2 * 2) << "each pixel once";
  EXPECT_TRUE(surface.ShowsScene(third->buffer));
}

TEST(BufferLedger, WhatChangedWaitsWhileNoBufferIsFree) {
  Surface surface(2);
  surface.Put(kExtent);
  const auto first = surface.Show();
  surface.Put({0, 0, 1, 1});
  ASSERT_TRUE(surface.Show());
  surface.Put({5, 5, 7, 7});
  EXPECT_FALSE(surface.Show()) << "two are busy and no third may be made";
  EXPECT_TRUE(surface.Ledger().Pending());
  // With new buffers refused, the next picture can only come from the released one, which has to
  // catch up on all three small puts made since it was shown.
  surface.Refuse(true);
  surface.Release(first->buffer);
  surface.Put({8, 8, 9, 9});
  const auto reused = surface.Show();
  ASSERT_TRUE(reused);
  EXPECT_EQ(reused->buffer, first->buffer);
  EXPECT_TRUE(surface.ShowsScene(reused->buffer));
}

TEST(BufferLedger, ABufferThatCannotBeMadeLosesNothing) {
  Surface surface;
  surface.Refuse(true);
  surface.Put({3, 3, 5, 5});
  EXPECT_FALSE(surface.Show());
  EXPECT_TRUE(surface.Ledger().Pending());
  surface.Refuse(false);
  const auto picture = surface.Show();
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->damage, (std::vector<PixelRect>{{3, 3, 5, 5}}));
}

TEST(BufferLedger, BuffersOfAnotherExtentGoOnceTheCompositorIsDoneWithThem) {
  // Uses the ledger directly because a Surface keeps one extent for life. After the resize the
  // free buffer goes at once, while the busy one stays until it is released and Next runs again.
  BufferLedger ledger(3);
  const auto make = [](BufferLedger::Id, const PixelRect&) { return true; };
  ledger.PutAll(kExtent);
  const auto busy = ledger.Next(kExtent, make);
  ledger.Put({0, 0, 1, 1});
  const auto free = ledger.Next(kExtent, make);
  ASSERT_TRUE(busy && free);
  ledger.Released(free->buffer);
  const PixelRect larger{0, 0, 40, 30};
  ledger.PutAll(larger);
  const auto resized = ledger.Next(larger, make);
  ASSERT_TRUE(resized);
  EXPECT_FALSE(ledger.Holds(free->buffer));
  EXPECT_TRUE(ledger.Holds(busy->buffer));
  EXPECT_EQ(AreaOf(resized->compose), larger.Area());
  ledger.Released(busy->buffer);
  ledger.Put({1, 1, 2, 2});
  ledger.Next(larger, make);
  EXPECT_FALSE(ledger.Holds(busy->buffer));
}

TEST(BufferLedger, AreasAreClippedToTheExtentAndEmptyOnesAddNothing) {
  Surface surface;
  // Only 2 by 4 pixels of this area lie inside the extent; the next area has no width and must not
  // appear in the damage.
  surface.Put({30, 20, 40, 30});
  surface.Put({5, 5, 5, 9});
  const auto picture = surface.Show();
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->damage, (std::vector<PixelRect>{{30, 20, 32, 24}}));
}

// Any order of puts, pictures and releases: the buffer about to be shown equals the scene, its
// areas to compose never overlap, and the damage holds every area put since the last picture,
// in boxes of at most twice their pixels.
TEST(BufferLedger, EveryBufferShowsTheSceneWheneverItIsShown) {
  // The fixed seed makes a failing step repeatable. The three limits draw from one sequence, so
  // running a single limit alone gives different steps.
  std::mt19937 random(20261221);
  for (std::size_t most : {1U, 2U, 3U}) {
    Surface surface(most);
    std::vector<BufferLedger::Id> busy;
    std::vector<PixelRect> since;
    for (int step = 0; step < 3000; ++step) {
      // Pictures are asked for three times as often as buffers are released, so the buffers run
      // out often and changes pile up.
      const int choice = static_cast<int>(random() % 8);
      if (choice < 4) {
        const auto x = static_cast<std::int32_t>(random() % 40) - 4;
        const auto y = static_cast<std::int32_t>(random() % 30) - 3;
        const PixelRect area{x, y, x + static_cast<std::int32_t>(random() % 9),
                             y + static_cast<std::int32_t>(random() % 9)};
        surface.Put(area);
        since.push_back(platform::Intersection(area, kExtent));
      } else if (choice < 7) {
        const auto picture = surface.Show();
        // The areas stay in since, because the ledger still owes them to the next picture.
        if (!picture) continue;
        ASSERT_TRUE(surface.ShowsScene(picture->buffer)) << "step " << step;
        ASSERT_EQ(AreaOf(picture->compose), AreaOf(platform::Cover(picture->compose)));
        for (const PixelRect& area : since) {
          // If adding a put area to the damage covers no more pixels than before, the damage
          // already held that area.
          ASSERT_EQ(AreaOf(platform::Cover(picture->damage)), AreaOf(platform::Cover([&] {
                      auto both = picture->damage;
                      both.push_back(area);
                      return both;
                    }())))
              << "undamaged change at step " << step;
        }
        // Overlapping puts count twice in this sum, so the bound is looser than twice the pixels
        // really changed.
        ASSERT_LE(AreaOf(picture->damage), 2 * AreaOf(since)) << "step " << step;
        since.clear();
        busy.push_back(picture->buffer);
      } else if (!busy.empty()) {
        const std::size_t which = random() % busy.size();
        surface.Release(busy[which]);
        busy.erase(busy.begin() + static_cast<std::ptrdiff_t>(which));
      }
      ASSERT_LE(surface.Buffers(), most);
    }
  }
}

}  // namespace
