/*
 * Checks what mouse presses on the play surface do: a press on a shown critter takes it away, a
 * press elsewhere sprays, and the program ends once the slots in use are empty. The helpers work
 * from the sprites' own places: Swat asks PointOn for a pixel that no later-drawn sprite covers
 * and sends the press through the port to the play window, so the choice between sprite and
 * background is tested too. Results are read from the form, the window's cursor and the port's
 * list of sounds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "tests/program_run.h"

namespace {

using platform::memory::MemoryWindow;
using platform::memory::SoundStart;
using zunk::Form1;
using zunk::testing::PlayWindow;
using zunk::testing::ProgramRun;
using zunk::testing::RunSetup;
using zunk::testing::SettingsText;

constexpr const char* kFolder = "D:\\Saver Files";
// The flags of a sound that plays asynchronously and stays silent if its file is missing, 1 plus
// 2. SameSound demands exactly this value.
constexpr std::uint32_t kAsyncNoDefault = 3;

struct Point {
  std::int32_t x;
  std::int32_t y;
};

// Where a sprite lies on the play surface, in pixels.
platform::PixelRect Place(const platform::ImageControl& sprite) {
  // Rounds down and not towards zero, so a sprite at -0.5 starts at pixel -1.
  const auto left = static_cast<std::int32_t>(std::floor(sprite.Left()));
  const auto top = static_cast<std::int32_t>(std::floor(sprite.Top()));
  return {left, top, left + sprite.GetPicture().Width(), top + sprite.GetPicture().Height()};
}

// The right and bottom edges lie outside, so sprites that touch share no pixel. Visible is not
// looked at; the background test relies on this to find a hidden sprite.
bool Covers(const platform::ImageControl& sprite, Point p) {
  const platform::PixelRect r = Place(sprite);
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// Asks about the sprites from the given index on; a higher index is drawn later and lies on top.
// With from at 101 the loop does not run and the answer is false.
bool UnderAShownSprite(Form1& form, Point p, int from = 0) {
  for (int k = from; k <= 100; ++k) {
    if (form.Image1(k).Visible() && Covers(form.Image1(k), p)) return true;
  }
  return false;
}

// A pixel of the play surface on sprite i that no later-drawn shown sprite covers, so that a
// press there reaches sprite i.
std::optional<Point> PointOn(Form1& form, int i) {
  const platform::PixelRect r = Place(form.Image1(i));
  const auto width = static_cast<std::int32_t>(form.Picture1.ScaleWidth());
  const auto height = static_cast<std::int32_t>(form.Picture1.ScaleHeight());
  // Scans only the part on the surface, row by row: a sprite at -15, -25 is searched from 0, 0.
  // One that is off the surface or fully covered gives nullopt.
  for (std::int32_t y = std::max(r.top, 0); y < std::min(r.bottom, height); ++y) {
    for (std::int32_t x = std::max(r.left, 0); x < std::min(r.right, width); ++x) {
      if (!UnderAShownSprite(form, {x, y}, i + 1)) return Point{x, y};
    }
  }
  return std::nullopt;
}

void Swat(ProgramRun& run, int i, std::int16_t button = 1) {
  // These assertions leave Swat alone, not the test that called it, so the caller goes on after a
  // failure here.
  ASSERT_TRUE(run.form().Image1(i).Visible()) << i;
  const std::optional<Point> p = PointOn(run.form(), i);
  ASSERT_TRUE(p) << "sprite " << i << " has no pixel to press";
  run.port().DeliverMouseDown(PlayWindow(run), button, p->x, p->y);
}

std::array<std::int32_t, 5> Fields(const zunk::CritterSlot& slot) {
  return {slot.Alive, slot.X, slot.Y, slot.Heading, slot.Frame};
}

bool SameSound(const SoundStart& sound, const std::string& path) {
  return sound.path == path && sound.flags == kAsyncNoDefault;
}

// Four critters in slots 0 to 3, all placed and shown after three ticks; an empty slot breeds
// on every tick.
RunSetup FourCritters() {
  return {.settings = SettingsText(1, 1, 3, 1), .program_folder = kFolder};
}

TEST(Swatting, PressOnACritterWithAnyButtonTakesItAwayAndPlayGoesOn) {
  for (const std::int16_t button : {std::int16_t{1}, std::int16_t{2}, std::int16_t{4}}) {
    SCOPED_TRACE(button);
    ProgramRun run(FourCritters());
    run.Ticks(3);
    Form1& form = run.form();
    for (int i = 0; i <= 3; ++i) ASSERT_EQ(form.Colony(i).Alive, 1) << i;
    // No tick runs between this copy and the checks after the press, so a difference can only come
    // from the press.
    std::array<std::array<std::int32_t, 5>, 4> before{};
    for (std::size_t i = 0; i < before.size(); ++i) {
      before[i] = Fields(form.Colony(static_cast<std::int32_t>(i)));
    }
    const platform::Picture picture = form.Image1(2).GetPicture();
    const float left = form.Image1(2).Left();
    const float top = form.Image1(2).Top();
    const std::size_t sounds = run.port().Memory().Sounds().size();

    Swat(run, 2, button);

    ASSERT_EQ(run.port().Memory().Sounds().size(), sounds + 1);
    EXPECT_TRUE(SameSound(run.port().Memory().Sounds().back(), "D:\\Saver Files\\pon.wav"))
        << run.port().Memory().Sounds().back().path;
    std::array<std::int32_t, 5> gone = before[2];
    gone[0] = 0;
    EXPECT_EQ(Fields(form.Colony(2)), gone) << "only Alive changes";
    for (const std::size_t i : {0u, 1u, 3u}) {
      EXPECT_EQ(Fields(form.Colony(static_cast<std::int32_t>(i))), before[i]) << i;
    }
    EXPECT_FALSE(form.Image1(2).Visible());
    EXPECT_EQ(form.Image1(2).GetPicture(), picture);
    EXPECT_EQ(form.Image1(2).Left(), left);
    EXPECT_EQ(form.Image1(2).Top(), top);
    // The press stops at the sprite: had it reached the background too, the spraying icon would
    // show here.
    EXPECT_EQ(form.Picture1.MouseIcon(), form.M_Icon(0).GetPicture());
    EXPECT_EQ(PlayWindow(run).Cursor(), form.M_Icon(0).GetPicture());
    EXPECT_FALSE(run.port().Ended());

    // An empty slot breeds again on a tick, so these ticks check that play goes on, not that slot
    // 2 stays empty.
    run.Ticks(2);
    EXPECT_FALSE(run.port().Ended());
    EXPECT_TRUE(run.port().Errors().empty());
  }
}

// Only the slots the tick walks count; a critter past LastSlot keeps nothing going.
TEST(Swatting, TheProgramEndsWhenNoCritterIsLeftInTheSlotsInUse) {
  ProgramRun run({.settings = SettingsText(1, 1, 1, 1), .program_folder = kFolder});
  run.Ticks(3);
  Form1& form = run.form();
  // Slot 5 lies past LastSlot, which is 1, and is set alive by hand: a count over all the slots
  // would find it and keep the program running.
  form.Colony(5).Alive = 1;
  // Both presses come without a tick between them, since a tick would breed slot 1 anew.
  Swat(run, 1);
  EXPECT_FALSE(run.port().Ended()) << "slot 0 still lives";
  Swat(run, 0);
  EXPECT_TRUE(run.port().Ended());
  EXPECT_TRUE(SameSound(run.port().Memory().Sounds().back(), "D:\\Saver Files\\pon.wav"));
  EXPECT_TRUE(run.port().Errors().empty());
}

TEST(Swatting, WithoutSettingsSwattingTheLoneCritterEndsThePlayAfterTheHitSound) {
  ProgramRun run({.program_folder = kFolder});
  ASSERT_EQ(run.module1().LastSlot, 0);
  run.Ticks(2);
  Swat(run, 0, 2);
  EXPECT_TRUE(run.port().Ended());
  ASSERT_EQ(run.port().Memory().Sounds().size(), 1u);
  EXPECT_TRUE(SameSound(run.port().Memory().Sounds().back(), "D:\\Saver Files\\pon.wav"));
  EXPECT_EQ(run.form().Colony(0).Alive, 0);
  EXPECT_TRUE(run.port().Errors().empty());
}

// The background, including where hidden sprites lie, sprays while a button is down; any release
// shows the idle can again, however many buttons were pressed.
TEST(Swatting, PressOnTheBackgroundSpraysUntilARelease) {
  ProgramRun run({.program_folder = kFolder});
  run.Ticks(2);
  Form1& form = run.form();
  MemoryWindow& play = PlayWindow(run);
  const platform::Picture idle = form.M_Icon(0).GetPicture();
  const platform::Picture spraying = form.M_Icon(1).GetPicture();
  ASSERT_NE(idle, spraying);
  const auto before = Fields(form.Colony(0));

  const struct {
    Point at;
    std::int16_t button;
  } presses[] = {{{500, 400}, 1}, {{20, 20}, 2}, {{1000, 700}, 4}};
  ASSERT_FALSE(form.Image1(1).Visible());
  ASSERT_TRUE(Covers(form.Image1(1), {20, 20})) << "a hidden sprite lies under the second press";
  for (const auto& press : presses) {
    SCOPED_TRACE(press.button);
    // On a shown critter the press would be a swat, so the point is checked before use.
    ASSERT_FALSE(UnderAShownSprite(form, press.at));
    const std::size_t sounds = run.port().Memory().Sounds().size();
    run.port().DeliverMouseDown(play, press.button, press.at.x, press.at.y);
    EXPECT_EQ(form.Picture1.MouseIcon(), spraying);
    EXPECT_EQ(play.Cursor(), spraying);
    ASSERT_EQ(run.port().Memory().Sounds().size(), sounds + 1);
    EXPECT_TRUE(SameSound(run.port().Memory().Sounds().back(), "D:\\Saver Files\\bom.wav"))
        << run.port().Memory().Sounds().back().path;
    run.port().DeliverMouseUp(play, press.button, press.at.x, press.at.y);
    EXPECT_EQ(form.Picture1.MouseIcon(), idle);
    EXPECT_EQ(play.Cursor(), idle);
  }

  run.port().DeliverMouseDown(play, 1, 500, 400);
  run.port().DeliverMouseDown(play, 2, 510, 410);
  // Two buttons are down and one comes up: a single release is enough, whatever is still held.
  run.port().DeliverMouseUp(play, 2, 510, 410);
  EXPECT_EQ(play.Cursor(), idle) << "a release with a button still held";
  EXPECT_EQ(form.Picture1.MouseIcon(), idle);

  EXPECT_EQ(Fields(form.Colony(0)), before);
  EXPECT_TRUE(form.Image1(0).Visible());
  EXPECT_FALSE(run.port().Ended());
  EXPECT_TRUE(run.port().Errors().empty());
}

}  // namespace
