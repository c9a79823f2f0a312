#include <gtest/gtest.h>

#include <algorithm>

#include "tests/program_run.h"

namespace {

using platform::PixelRect;
using platform::memory::MemoryWindow;
using platform::memory::PixelImage;
using zunk::testing::ProgramRun;

constexpr platform::Color kPink = 0x00C0C0FF;

MemoryWindow& FormWindow(ProgramRun& run) {
  return *run.port().Windows().at(0);
}
MemoryWindow& PlayWindow(ProgramRun& run) {
  return *run.port().Windows().at(1);
}

// What the screen should show: the desktop, and over it each shown sprite in slot order.
PixelImage Expected(ProgramRun& run) {
  PixelImage expected = run.port().Memory().Screen();
  for (int i = 0; i <= 100; ++i) {
    const platform::ImageControl& sprite = run.form().Image1(i);
    if (!sprite.Visible()) continue;
    const platform::IconImage& image = sprite.GetPicture().First();
    const int left = static_cast<int>(sprite.Left());
    const int top = static_cast<int>(sprite.Top());
    for (int y = std::max(top, 0); y < std::min(top + image.height, expected.height); ++y) {
      for (int x = std::max(left, 0); x < std::min(left + image.width, expected.width); ++x) {
        const std::uint32_t argb =
            image.argb[static_cast<std::size_t>((y - top) * image.width + (x - left))];
        if (argb >> 24 == 0) continue;
        // 0xAARRGGBB as a Windows colour value, 0x00BBGGRR.
        expected.pixels[static_cast<std::size_t>(y * expected.width + x)] =
            (argb & 0xFF) << 16 | (argb & 0xFF00) | (argb >> 16 & 0xFF);
      }
    }
  }
  return expected;
}

// Every pixel on the screen is the desktop's or a shown sprite's; the picture store, the form's
// own surface and the play surface's pink never show.
void ExpectOnlyDesktopAndSprites(ProgramRun& run) {
  const PixelImage shot = run.port().Screenshot();
  EXPECT_EQ(std::count(shot.pixels.begin(), shot.pixels.end(), kPink), 0);
  EXPECT_TRUE(shot.pixels == Expected(run).pixels);
}

TEST(PlayWindow, CoversTheScreenWithTheDesktopCopyAndTheCrittersOnly) {
  ProgramRun run({.settings = zunk::testing::SettingsText(20, 20, 100, 1)});
  const MemoryWindow& form = FormWindow(run);
  const MemoryWindow& play = PlayWindow(run);
  EXPECT_EQ(form.Design().kind, platform::WindowDesign::Kind::TopLevel);
  EXPECT_EQ(form.Design().caption, "Form1");
  EXPECT_FALSE(form.Design().framed);
  EXPECT_FALSE(form.Design().in_task_bar);
  EXPECT_TRUE(form.Design().key_preview);
  EXPECT_EQ(form.Placed(), (PixelRect{0, 0, 1024, 768}));
  EXPECT_EQ(play.Placed(), (PixelRect{0, 0, 1025, 769}));
  EXPECT_TRUE(form.Shown());
  EXPECT_TRUE(play.Shown());
  ExpectOnlyDesktopAndSprites(run);
  run.Ticks(30);
  ExpectOnlyDesktopAndSprites(run);
}

TEST(PlayWindow, EachTickRedrawsOnlyTheSpritesOldAndNewPlaces) {
  ProgramRun run({.settings = zunk::testing::SettingsText(20, 20, 100, 1)});
  run.Ticks(10);
  const MemoryWindow& play = PlayWindow(run);
  const std::int64_t before = play.Redraws();
  run.Ticks(1);
  EXPECT_EQ(play.Redraws(), before + 1) << "one redraw per tick";
  std::int64_t area = 0;
  for (const PixelRect& rect : play.LastRedraw()) area += rect.Area();
  EXPECT_LE(play.LastRedraw().size(), 202u);
  EXPECT_LE(area, 101 * 2 * 52 * 52) << "a sprite moved by at most 20 pixels each way";
  EXPECT_GT(area, 0);
}

TEST(PlayWindow, ThePointerIsTheIdleSprayCan) {
  ProgramRun run;
  EXPECT_EQ(PlayWindow(run).Cursor(), run.form().M_Icon(0).GetPicture());
}

TEST(PlayWindow, AnyKeyEndsTheProgram) {
  for (const std::int16_t key : {std::int16_t{0x20}, std::int16_t{0x1B}, std::int16_t{0x70}}) {
    ProgramRun run;
    run.port().DeliverKey(FormWindow(run), key, 2);
    EXPECT_TRUE(run.port().Ended()) << key;
  }
}

}  // namespace
