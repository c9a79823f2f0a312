/*
 * Runs the program on the in-memory port and checks what its windows show and how they take input.
 * The picture on the screen is compared with one that Expected paints by itself from the desktop
 * and the sprites' own state. Further tests bound the area a tick redraws, check the pointer, end
 * the program with a key, and follow mouse presses to the control that receives them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/program_run.h"

namespace {

using platform::PixelRect;
using platform::memory::MemoryWindow;
using platform::memory::PixelImage;
using zunk::testing::PlayWindow;
using zunk::testing::ProgramRun;

// Red is the low byte of this value, so it reads red FF, green C0, blue C0.
constexpr platform::Color kPink = 0x00C0C0FF;

// Relies on the form's window being the first the port lists; at() throws if there is none.
MemoryWindow& FormWindow(ProgramRun& run) {
  return *run.port().Windows().at(0);
}

// What the screen should show: the desktop, and over it each shown sprite in slot order.
PixelImage Expected(ProgramRun& run) {
  // Painting in slot order makes a later sprite cover an earlier one, as on the screen.
  PixelImage expected = run.port().Memory().Screen();
  for (int i = 0; i <= 100; ++i) {
    const platform::ImageControl& sprite = run.form().Image1(i);
    if (!sprite.Visible()) continue;
    const platform::IconImage& image = sprite.GetPicture().First();
    const int left = static_cast<int>(sprite.Left());
    const int top = static_cast<int>(sprite.Top());
    // Clipped to the screen: a sprite with its top at -5 starts at screen row 0 with its own row
    // 5.
    for (int y = std::max(top, 0); y < std::min(top + image.height, expected.height); ++y) {
      for (int x = std::max(left, 0); x < std::min(left + image.width, expected.width); ++x) {
        const std::uint32_t argb =
            image.argb[static_cast<std::size_t>((y - top) * image.width + (x - left))];
        // Only an alpha of 0 lets the desktop through; any other pixel replaces it without
        // blending.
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
  // One pixel wider and higher than the 1024 by 768 screen.
  EXPECT_EQ(play.Placed(), (PixelRect{0, 0, 1025, 769}));
  EXPECT_TRUE(form.Shown());
  EXPECT_TRUE(play.Shown());
  ExpectOnlyDesktopAndSprites(run);
  // Checked again after movement, when a place left behind and not repainted would show as a stale
  // sprite.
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
  // Two places for each of the 101 sprites.
  EXPECT_LE(play.LastRedraw().size(), 202u);
  // A 32 pixel sprite moved by 20 stays within 52 by 52. The sum may reach 546208, while the whole
  // window has 1025 * 769 = 788225 pixels, so redrawing everything fails.
  EXPECT_LE(area, 101 * 2 * 52 * 52) << "a sprite moved by at most 20 pixels each way";
  EXPECT_GT(area, 0);
}

TEST(PlayWindow, ThePointerIsTheIdleSprayCan) {
  ProgramRun run;
  EXPECT_EQ(PlayWindow(run).Cursor(), run.form().M_Icon(0).GetPicture());
}

TEST(PlayWindow, AnyKeyEndsTheProgram) {
  // Each key needs a fresh run, since the one before has ended its program.
  for (const std::int16_t key : {std::int16_t{0x20}, std::int16_t{0x1B}, std::int16_t{0x70}}) {
    ProgramRun run;
    run.port().DeliverKey(FormWindow(run), key, 2);
    EXPECT_TRUE(run.port().Ended()) << key;
    EXPECT_EQ(run.port().Status(), platform::ExitStatus::Normal) << key;
  }
}

// Where the toolkit sends a press: to the topmost shown sprite under it, else to the play surface.
TEST(PlayWindow, PressesReachTheShownSpriteUnderThemOrElseThePlaySurface) {
  ProgramRun run;
  zunk::Form1& form = run.form();
  // Collects the presses in the order they are delivered, so the single comparison at the end
  // checks both receiver and order.
  std::vector<std::string> seen;
  for (const int k : {3, 4, 5}) {
    // The slot number is captured by value because the handler runs after the loop has moved on.
    form.Image1(k).SetOnMouseDown([&seen, k](std::int16_t button, std::int16_t, float x, float y) {
      seen.push_back("Image1(" + std::to_string(k) + ") " + std::to_string(button) + " at " +
                     std::to_string(static_cast<int>(x)) + "," +
                     std::to_string(static_cast<int>(y)));
    });
    // All three share one place, so only their order and visibility decide which gets a press.
    form.Image1(k).SetLeft(100);
    form.Image1(k).SetTop(200);
    form.Image1(k).SetVisible(true);
  }
  // With the topmost hidden, slot 4 must get the first press.
  form.Image1(5).SetVisible(false);
  form.Picture1.OnMouseDown = [&seen](std::int16_t button, std::int16_t, float, float) {
    seen.push_back("Picture1 down " + std::to_string(button));
  };
  form.Picture1.OnMouseUp = [&seen](std::int16_t button, std::int16_t, float, float) {
    seen.push_back("Picture1 up " + std::to_string(button));
  };

  MemoryWindow& play = PlayWindow(run);
  // The handler gets the position within the sprite: 110 - 100 = 10 and 205 - 200 = 5.
  run.port().DeliverMouseDown(play, 2, 110, 205);
  run.port().DeliverMouseDown(play, 4, 10, 10);
  run.port().DeliverMouseUp(play, 4, 10, 10);
  form.Image1(4).SetVisible(false);
  // The sprite's last pixel, 31,31, still belongs to it; one step further on each axis falls to
  // the play surface.
  run.port().DeliverMouseDown(play, 1, 131, 231);
  run.port().DeliverMouseDown(play, 1, 132, 232);
  EXPECT_EQ(seen,
            (std::vector<std::string>{"Image1(4) 2 at 10,5", "Picture1 down 4", "Picture1 up 4",
                                      "Image1(3) 1 at 31,31", "Picture1 down 1"}));
}

}  // namespace
