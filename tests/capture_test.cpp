/*
 * Checks the capture by running the program on the in-memory port and reading Picture1, its device
 * context and the screen. GrabScreen measures the twips in a pixel, makes the box one pixel larger
 * than the screen each way and copies the desktop into it. A ProgramRun without arguments has
 * already captured when the test gets it.
 */
#include <gtest/gtest.h>

#include "tests/program_run.h"

namespace {

using zunk::testing::ProgramRun;

constexpr platform::Color kPink = 0x00C0C0FF;

TEST(Capture, PlaySurfaceIsTheDesktopPlusOnePinkColumnAndRow) {
  const struct {
    platform::ScreenInfo screen;
    float twips_per_pixel;
  } cases[] = {{{1024, 768, 96}, 15}, {{1280, 1024, 120}, 12}, {{640, 480, 144}, 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.screen.width);
    ProgramRun run({.screen = c.screen});
    zunk::Form1& form = run.form();
    const int w = c.screen.width;
    const int h = c.screen.height;
    EXPECT_EQ(run.module1().TwipsPerPixel, c.twips_per_pixel);
    EXPECT_EQ(form.Unit(), platform::ScaleMode::Twips);
    EXPECT_EQ(form.Picture1.Left(), 0);
    EXPECT_EQ(form.Picture1.Top(), 0);
    // Outer sizes are in the form's twips and inner ones in pixels: at 96 dpi, 1025 pixels of 15
    // twips make 15375.
    EXPECT_EQ(form.Picture1.Width(), c.twips_per_pixel * static_cast<float>(w + 1));
    EXPECT_EQ(form.Picture1.Height(), c.twips_per_pixel * static_cast<float>(h + 1));
    EXPECT_EQ(form.Picture1.ScaleWidth(), static_cast<float>(w + 1));
    EXPECT_EQ(form.Picture1.ScaleHeight(), static_cast<float>(h + 1));
    EXPECT_TRUE(form.Picture1.Visible());

    auto& memory = run.port().Memory();
    const platform::memory::PixelImage& desktop = memory.Screen();
    const platform::memory::PixelImage* surface = memory.Find(form.Picture1.hDC());
    ASSERT_NE(surface, nullptr);
    ASSERT_EQ(surface->width, w + 1);
    ASSERT_EQ(surface->height, h + 1);
    // The copy ends at w - 1 and h - 1, so the desktop must match up to its corners while column w
    // and row h keep the box's own colour.
    for (const auto& [x, y] :
         {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}, {w / 2, h / 3}}) {
      EXPECT_EQ(surface->At(x, y), desktop.At(x, y)) << x << "," << y;
    }
    EXPECT_EQ(surface->At(w, 0), kPink);
    EXPECT_EQ(surface->At(0, h), kPink);
    EXPECT_EQ(surface->At(w, h), kPink);
    EXPECT_EQ(memory.ScreenDcsHeld(), 0) << "a screen device context was not given back";
  }
}

// A screen as wide as the largest picture box fails the capture half way, at Picture1's width:
// the screen's device context is given back all the same, and start-up goes on.
TEST(Capture, FailedCaptureGivesTheScreenBack) {
  // The box would need one pixel more than the limit. ChooseMode skips the error and calls
  // GrabScreen a second time, so both attempts have to give the context back.
  ProgramRun run({.screen = {platform::memory::kLargestScreenSide, 8, 96}});
  EXPECT_EQ(run.port().Memory().ScreenDcsHeld(), 0);
  EXPECT_FALSE(run.form().Picture1.Visible());
  EXPECT_TRUE(run.port().Errors().empty());
  EXPECT_FALSE(run.port().Ended());
}

TEST(Capture, RunningItAgainGivesTheSamePlaceSizeAndPicture) {
  ProgramRun run;
  zunk::Form1& form = run.form();
  auto& memory = run.port().Memory();
  const platform::Hdc dc = form.Picture1.hDC();
  // A copy, not a reference: the second capture draws into the same image.
  const platform::memory::PixelImage before = *memory.Find(dc);
  const float width = form.Picture1.Width();
  form.GrabScreen();
  EXPECT_EQ(form.Picture1.hDC(), dc);
  EXPECT_EQ(form.Picture1.Width(), width);
  EXPECT_EQ(memory.Find(dc)->pixels, before.pixels);
}

TEST(Capture, TwipsPerPixelIsZeroUntilMeasuredAndTheFormEndsInTwips) {
  // Without "/s" nothing is captured; the program ends, but its window can still be measured.
  zunk::testing::TempFolder windir;
  platform::memory::MemoryPort port(
      {.screen = {800, 600, 120}, .windows_directory = windir.Path()});
  platform::Runtime runtime(port);
  zunk::Program program(runtime);
  port.Start(runtime, program);
  // Ending the program does not unload the window, so form1() is not null here.
  zunk::Form1& form = *program.form1();
  EXPECT_EQ(program.module1().TwipsPerPixel, 0);
  // Set to pixels first, so that finding twips afterwards shows GetTwipsPerPixel set the unit
  // itself.
  form.SetScaleMode(platform::ScaleMode::Pixels);
  form.GetTwipsPerPixel();
  EXPECT_EQ(program.module1().TwipsPerPixel, 12);
  EXPECT_EQ(form.Unit(), platform::ScaleMode::Twips);
  // 600 pixels of 12 twips each.
  EXPECT_EQ(form.ScaleHeight(), 7200);
}

TEST(Capture, PictureBoxReadsBackInItsParentsCurrentUnit) {
  ProgramRun run;
  zunk::Form1& form = run.form();
  form.SetScaleMode(platform::ScaleMode::Pixels);
  EXPECT_EQ(form.Picture1.Width(), 1025);
  EXPECT_EQ(form.Picture1.Height(), 769);
  form.SetScaleMode(platform::ScaleMode::Twips);
  EXPECT_EQ(form.Picture1.Width(), 15375);
  EXPECT_THROW(form.Picture1.SetWidth(-15), platform::ToolkitError);
  // The refused width must leave the box as it was.
  EXPECT_EQ(form.Picture1.ScaleWidth(), 1025);
}

}  // namespace
