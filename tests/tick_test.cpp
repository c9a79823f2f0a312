/*
 * Runs the program tick by tick and checks what a tick does to the critter slots and to the
 * sprites that show them. The first tick only measures the screen, so a test that places a critter
 * by hand does so after one tick and judges the next. Where an exact value depends on chance,
 * Draws replays the sequence the run consumes, so the expectation rests on how many draws each
 * slot takes and in what order. CheckWalk instead checks rules that hold whatever is drawn.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "tests/program_run.h"
#include "toolkit/numbers.h"
#include "toolkit/random_source.h"

namespace {

using zunk::CritterSlot;
using zunk::Form1;
using zunk::testing::ProgramRun;
using zunk::testing::SettingsText;

// The random source's sequence, which every run starts from.
std::vector<float> Draws(int count) {
  platform::RandomSource source;
  std::vector<float> draws;
  for (int k = 0; k < count; ++k) draws.push_back(source.Next());
  return draws;
}

// Lets one comparison cover all five values. Expected arrays must list Alive, X, Y, Heading and
// Frame in this order.
std::array<std::int32_t, 5> Fields(const CritterSlot& slot) {
  return {slot.Alive, slot.X, slot.Y, slot.Heading, slot.Frame};
}

// Each of the three walking frames has its own control array, indexed by heading. Callers pass
// headings 0 to 7, since a resting critter (heading 8) keeps the picture it had.
const platform::Picture& FramePicture(Form1& form, int frame, int heading) {
  auto& store = frame == 0 ? form.Image2 : frame == 1 ? form.Image3 : form.Image4;
  return store(heading).GetPicture();
}

// Alive holds 0 or 1, so the sum over slots 0 to 100 is a head count.
int LivingSlots(Form1& form) {
  int living = 0;
  for (int i = 0; i <= 100; ++i) living += form.Colony(i).Alive;
  return living;
}

TEST(Tick, FirstTickOnlyMeasuresTheScreen) {
  ProgramRun run({.screen = {1280, 1024, 120}});
  Form1& form = run.form();
  // Hidden first, so that finding it visible afterwards proves the tick showed it.
  form.Picture1.SetVisible(false);
  run.Ticks(1);
  EXPECT_TRUE(form.Picture1.Visible());
  EXPECT_EQ((std::array{form.ScreenExtent.MaxY, form.ScreenExtent.MaxX, form.ScreenExtent.Started}),
            (std::array{1024, 1280, 1}));
  // Slot 0 is alive at the origin after this tick, but its sprite stays hidden until the second
  // tick.
  EXPECT_EQ(Fields(form.Colony(0)), (std::array{1, 0, 0, 0, 0}));
  EXPECT_FALSE(form.Image1(0).Visible());
}

TEST(Tick, WithoutSettingsTheOneCritterWalksNorthAndWrapsToTheBottom) {
  ProgramRun run;
  Form1& form = run.form();
  const platform::ImageControl& sprite = form.Image1(0);
  const struct {
    std::array<std::int32_t, 5> fields;
    float left, top;
    int frame;
  } ticks[] = {
      // Tick 2: 0.7055 does not turn; 0.5334 nudges X to 1; 0.5795 takes Y to -9.
      {{1, 1, -9, 0, 1}, -15, -25, 1},
      // Tick 3: the wrap sets Y to MaxY first.
      {{1, 1, 759, 0, 2}, -15, 743, 2},
  };
  // The measuring tick uses no draws, so the first row below starts at draw 0.
  run.Ticks(1);
  for (const auto& tick : ticks) {
    run.Ticks(1);
    // On tick 3 Y goes from -9 to 768, then 768 - 10 + 1 = 759, and the sprite's top is 759 - 16 =
    // 743. X gets no nudge on that tick and stays 1.
    EXPECT_EQ(Fields(form.Colony(0)), tick.fields);
    EXPECT_TRUE(sprite.Visible());
    EXPECT_EQ(sprite.Left(), tick.left);
    EXPECT_EQ(sprite.Top(), tick.top);
    EXPECT_EQ(sprite.GetPicture(), FramePicture(form, tick.frame, 0));
  }
  for (int i = 1; i <= 100; ++i) EXPECT_FALSE(form.Image1(i).Visible()) << i;
  EXPECT_TRUE(run.port().Errors().empty());
}

TEST(Tick, FillDrawsTestThenYThenXThenHeadingAndShowsTheSpriteWhereItLay) {
  // SettingsText takes the X step, the Y step, the last slot in play and the breed time, in that
  // order.
  ProgramRun run({.settings = SettingsText(10, 10, 1, 0)});
  Form1& form = run.form();
  run.Ticks(2);
  // Slot 0 takes draws 0 to 2 (no turn, then its move); slot 1 takes 3 to 6.
  const std::vector<float> r = Draws(7);
  // A draw below 0.1 would turn slot 0, and the draw numbers used below count on it not turning.
  ASSERT_GE(r[0], 0.1f);
  const CritterSlot& born = form.Colony(1);
  // Draw 3 is the birth test, 4 gives Y, 5 gives X and 6 the heading. The floor keeps the heading
  // within 0 to 7, so a critter is never born resting.
  EXPECT_EQ(Fields(born), (std::array{1, platform::Nearest(static_cast<double>(r[5]) * 1025),
                                      platform::Nearest(static_cast<double>(r[4]) * 769),
                                      static_cast<std::int32_t>(std::floor(r[6] * 8)), 0}));
  const platform::ImageControl& sprite = form.Image1(1);
  EXPECT_TRUE(sprite.Visible());
  // A birth sets the slot's position but leaves the sprite where it was; the sprite catches up on
  // the slot's next tick.
  EXPECT_EQ(sprite.Left(), 0);
  EXPECT_EQ(sprite.Top(), 0);
  EXPECT_EQ(sprite.GetPicture(), FramePicture(form, 0, born.Heading));
}

// Slots 1 to 20 must all fill on the second tick, the first one that runs critters, while slots 21
// to 100 stay empty and hidden.
TEST(Tick, BreedTimeOfOneOrLessFillsEveryEmptySlotInRangeAtOnce) {
  for (const int breed_time : {-5, 0, 1}) {
    ProgramRun run({.settings = SettingsText(10, 10, 20, breed_time)});
    Form1& form = run.form();
    run.Ticks(2);
    for (int i = 0; i <= 100; ++i) {
      EXPECT_EQ(form.Colony(i).Alive, i <= 20 ? 1 : 0) << breed_time << " slot " << i;
      EXPECT_EQ(form.Image1(i).Visible(), i <= 20) << breed_time << " slot " << i;
    }
  }
}

TEST(Tick, LargeBreedTimeFillsRarely) {
  ProgramRun run({.settings = SettingsText(10, 10, 100, 1000)});
  const int ticks = 300;
  run.Ticks(ticks);
  // 100 empty slots for 299 running ticks at one chance in a thousand: about 30 births.
  EXPECT_GE(LivingSlots(run.form()) - 1, 15);
  EXPECT_LE(LivingSlots(run.form()) - 1, 45);
}

// A last slot above 100 is cut to 100, giving 101 living critters. With a negative one no slot is
// run at all: slot 0 stays alive from the first tick, yet it neither moves nor gets shown.
TEST(Tick, LastSlotBoundsTheSlotsInPlay) {
  const struct {
    int last_slot;
    int living;
  } cases[] = {{200, 101}, {100, 101}, {10, 11}, {0, 1}, {-1, 1}, {-2147483647, 1}};
  for (const auto& c : cases) {
    ProgramRun run({.settings = SettingsText(10, 10, c.last_slot, 1)});
    Form1& form = run.form();
    run.Ticks(4);
    EXPECT_EQ(LivingSlots(form), c.living) << c.last_slot;
    int shown = 0;
    for (int i = 0; i <= 100; ++i) shown += form.Image1(i).Visible() ? 1 : 0;
    EXPECT_EQ(shown, c.last_slot < 0 ? 0 : c.living) << c.last_slot;
    if (c.last_slot < 0) {
      EXPECT_EQ(Fields(form.Colony(0)), (std::array{1, 0, 0, 0, 0}));
    }
  }
}

TEST(Tick, NewCrittersStartAllOverTheScreen) {
  ProgramRun run({.settings = SettingsText(10, 10, 100, 1)});
  Form1& form = run.form();
  run.Ticks(2);
  int at_origin = 0;
  std::array<int, 4> quadrants{};
  // Slot 0 is left out because it was not born at a random place: it walked from the origin and
  // already has a Y of -9.
  for (int i = 1; i <= 100; ++i) {
    const CritterSlot& slot = form.Colony(i);
    ASSERT_GE(slot.X, 0);
    // The limit is one more than MaxX, because rounding a draw times 1025 to the nearest whole
    // number can give 1025 itself.
    ASSERT_LE(slot.X, 1025);
    ASSERT_GE(slot.Y, 0);
    ASSERT_LE(slot.Y, 769);
    at_origin += slot.X == 0 && slot.Y == 0 ? 1 : 0;
    // Adds 1 for the right half and 2 for the lower half, so a critter at 600, 400 counts in
    // quadrant 3. An even spread would put about 25 of the 100 in each.
    ++quadrants[static_cast<std::size_t>((slot.X >= 512 ? 1 : 0) + (slot.Y >= 384 ? 2 : 0))];
  }
  EXPECT_LE(at_origin, 2);
  for (const int count : quadrants) EXPECT_GE(count, 10);
}

TEST(Tick, SwattedSlotKeepsItsFieldsAndRefillsWithItsFrameGoingOn) {
  ProgramRun run({.settings = SettingsText(10, 10, 5, 1)});
  Form1& form = run.form();
  run.Ticks(5);
  CritterSlot& slot = form.Colony(3);
  platform::ImageControl& sprite = form.Image1(3);
  // Empties the slot by hand. With a breed time of 1 the very next tick fills it again.
  slot.Alive = 0;
  sprite.SetVisible(false);
  // A copy, because slot is a reference into the colony and the next tick overwrites what it
  // refers to.
  const CritterSlot before = slot;
  const float left = sprite.Left();
  const float top = sprite.Top();
  run.Ticks(1);
  EXPECT_EQ(slot.Alive, 1);
  EXPECT_EQ(slot.Frame, before.Frame);
  EXPECT_TRUE(sprite.Visible());
  EXPECT_EQ(sprite.Left(), left);
  EXPECT_EQ(sprite.Top(), top);
  // The newborn shows the picture of frame 0 even though its Frame field carries on from the
  // critter before it.
  EXPECT_EQ(sprite.GetPicture(), FramePicture(form, 0, slot.Heading));
  run.Ticks(1);
  EXPECT_EQ(sprite.Left(), static_cast<float>(slot.X - 16));
}

// One critter set up after the measuring tick, then one running tick. Draw 0 (0.7055) does not
// turn, so each case shows the wrap, the rest or the move alone.
TEST(Tick, WrapRestAndMoveOfOneCritter) {
  const std::vector<float> r = Draws(3);
  // A draw above one half adds one pixel to the move on that axis, whatever the heading. Draw 1
  // serves X and draw 2 serves Y.
  const int nudge_x = r[1] > 0.5f ? 1 : 0;
  const int nudge_y = r[2] > 0.5f ? 1 : 0;
  // The first six rows rest, so only the wrap acts: -1 goes to the far edge, one past the far edge
  // goes to 0, and the edge itself stays. The others move and advance the frame, 2 going back to
  // 0. A sum too large for 32 bits stops at 2147483647, as 1000 + 2147483647 does; stepping by
  // -2147483648 under heading 6 subtracts a negative and ends there too.
  const struct {
    int x, y, heading, frame;
    int step_x, step_y;
    std::array<std::int32_t, 5> after;
  } cases[] = {
      {-1, 5, 8, 1, 10, 10, {1, 1024, 5, 8, 1}},
      {5, -1, 8, 2, 10, 10, {1, 5, 768, 8, 2}},
      {1025, 5, 8, 0, 10, 10, {1, 0, 5, 8, 0}},
      {5, 769, 8, 0, 10, 10, {1, 5, 0, 8, 0}},
      {-1, -1, 8, 0, 10, 10, {1, 1024, 768, 8, 0}},
      {1024, 768, 8, 0, 10, 10, {1, 1024, 768, 8, 0}},
      {1024, 300, 2, 0, 10, 10, {1, 1034 + nudge_x, 300 + nudge_y, 2, 1}},
      {500, 300, 6, 2, 10, 10, {1, 490 + nudge_x, 300 + nudge_y, 6, 0}},
      {500, 300, 4, 1, 10, 0, {1, 500 + nudge_x, 300 + nudge_y, 4, 2}},
      {500, 300, 1, 0, -3, 7, {1, 497 + nudge_x, 293 + nudge_y, 1, 1}},
      {1000, 5, 2, 0, 2147483647, 10, {1, 2147483647, 5 + nudge_y, 2, 1}},
      {1000, 5, 6, 0, -2147483647 - 1, 10, {1, 2147483647, 5 + nudge_y, 6, 1}},
      {5, 0, 0, 0, 10, 2147483647, {1, 5 + nudge_x, -2147483647 + nudge_y, 0, 1}},
  };
  for (const auto& c : cases) {
    ProgramRun run({.settings = SettingsText(c.step_x, c.step_y, 0, 0)});
    Form1& form = run.form();
    run.Ticks(1);
    CritterSlot& slot = form.Colony(0);
    slot = CritterSlot{1, c.x, c.y, c.heading, c.frame};
    // Plants a picture that no moving row ends on, so a resting critter proves it left the picture
    // alone and a moving one proves it replaced it.
    const platform::Picture kept = form.Image4(7).GetPicture();
    form.Image1(0).SetPicture(kept);
    run.Ticks(1);
    SCOPED_TRACE(::testing::Message() << c.x << "," << c.y << " heading " << c.heading);
    EXPECT_EQ(Fields(slot), c.after);
    EXPECT_TRUE(run.port().Errors().empty());
    EXPECT_TRUE(form.Image1(0).Visible());
    // The subtraction is done in double because the last row ends with Y near the lowest 32-bit
    // value, where taking 16 off an integer would overflow.
    EXPECT_EQ(form.Image1(0).Left(), static_cast<float>(slot.X - 16.0));
    EXPECT_EQ(form.Image1(0).Top(), static_cast<float>(slot.Y - 16.0));
    EXPECT_EQ(form.Image1(0).GetPicture(),
              c.heading == 8 ? kept : FramePicture(form, slot.Frame, slot.Heading));
  }
}

TEST(Tick, SaturatedCoordinateWrapsBackOnTheNextTick) {
  ProgramRun run({.settings = SettingsText(2147483647, 10, 0, 0)});
  Form1& form = run.form();
  run.Ticks(1);
  form.Colony(0) = CritterSlot{1, 1000, 5, 2, 0};
  run.Ticks(1);
  ASSERT_EQ(form.Colony(0).X, 2147483647);
  // Resting, and draw 3 does not turn: the wrap alone acts.
  ASSERT_GE(Draws(4)[3], 0.1f);
  // Without a step to add, X can show the wrap's own result: 2147483647 lies beyond MaxX and
  // becomes 0.
  form.Colony(0).Heading = 8;
  run.Ticks(1);
  EXPECT_EQ(form.Colony(0).X, 0);
  EXPECT_TRUE(run.port().Errors().empty());
}

// The rules every living critter obeys from one tick to the next, checked over a long run in
// which critters turn, rest and cross every edge.
void CheckWalk(const zunk::testing::RunSetup& setup, int last_slot, int ticks) {
  ProgramRun run(setup);
  Form1& form = run.form();
  const zunk::Module1& m = run.module1();
  // One tick to measure and one to fill. The settings must let every slot up to last_slot fill on
  // that second tick, since each slot is expected to be alive from here on.
  run.Ticks(2);
  const std::int32_t max_x = form.ScreenExtent.MaxX;
  const std::int32_t max_y = form.ScreenExtent.MaxY;
  int turns = 0;
  int resting = 0;
  int moves = 0;
  for (int t = 0; t < ticks; ++t) {
    std::vector<CritterSlot> before;
    for (int i = 0; i <= last_slot; ++i) before.push_back(form.Colony(i));
    run.Ticks(1);
    for (int i = 0; i <= last_slot; ++i) {
      // Repeats the wrap a tick applies before turning and moving, so the step is measured from
      // the wrapped position. With both maxima 0, either test brings a coordinate to 0.
      CritterSlot wrapped = before[static_cast<std::size_t>(i)];
      if (wrapped.X < 0) wrapped.X = max_x;
      if (wrapped.Y < 0) wrapped.Y = max_y;
      if (wrapped.X > max_x) wrapped.X = 0;
      if (wrapped.Y > max_y) wrapped.Y = 0;
      const CritterSlot& now = form.Colony(i);
      SCOPED_TRACE(::testing::Message() << "tick " << t << " slot " << i);
      ASSERT_EQ(now.Alive, 1);
      // A turn that picks the heading the critter already had cannot be seen here, which is why
      // the rate below is 8 in 90 and not 1 in 10.
      turns += now.Heading != wrapped.Heading ? 1 : 0;
      if (now.Heading == 8) {
        ++resting;
        ASSERT_EQ(now.X, wrapped.X);
        ASSERT_EQ(now.Y, wrapped.Y);
        ASSERT_EQ(now.Frame, wrapped.Frame);
      } else {
        ++moves;
        ASSERT_GE(now.Heading, 0);
        ASSERT_EQ(now.Frame, (wrapped.Frame + 1) % 3);
        // Headings 1 to 3 go right, 5 to 7 go left, and 0 and 4 keep X but for the nudge. A
        // negative step swaps the sides.
        const int dx = now.Heading >= 1 && now.Heading <= 3 ? m.StepX
                       : now.Heading >= 5                   ? -m.StepX
                                                            : 0;
        // Y grows downwards, so headings 3 to 5 add the step and 7, 0 and 1 subtract it. Heading 7
        // with steps of 10 gives -10 on both axes.
        const int dy = now.Heading == 3 || now.Heading == 4 || now.Heading == 5   ? m.StepY
                       : now.Heading == 0 || now.Heading == 1 || now.Heading == 7 ? -m.StepY
                                                                                  : 0;
        // What is left after the step is the nudge, 0 or 1 on each axis.
        ASSERT_GE(now.X - (wrapped.X + dx), 0);
        ASSERT_LE(now.X - (wrapped.X + dx), 1);
        ASSERT_GE(now.Y - (wrapped.Y + dy), 0);
        ASSERT_LE(now.Y - (wrapped.Y + dy), 1);
        ASSERT_EQ(form.Image1(i).GetPicture(), FramePicture(form, now.Frame, now.Heading));
      }
      // Holds for resting critters too, so a wrap during a rest still moves the sprite.
      ASSERT_EQ(form.Image1(i).Left(), static_cast<float>(now.X - 16));
      ASSERT_EQ(form.Image1(i).Top(), static_cast<float>(now.Y - 16));
    }
  }
  const double slot_ticks = ticks * (last_slot + 1);
  // One tick in ten turns to one of nine headings, so the heading changes 8 times in 90 and
  // a critter rests one tick in nine.
  EXPECT_NEAR(turns / slot_ticks, 8.0 / 90, 0.015);
  // A rest lasts until the heading changes, about eleven ticks on average, so resting ticks come
  // in runs and their share scatters more than that of the turns.
  EXPECT_NEAR(resting / slot_ticks, 1.0 / 9, 0.03);
  EXPECT_GT(moves, 0);
}

// The second run reverses the X step and has no Y step on a small screen; the third has extents of
// 0, so critters wrap all the time.
TEST(Tick, CrittersWalkTheirHeadingsAndWrapOverLongRuns) {
  CheckWalk({.settings = SettingsText(10, 10, 20, 1)}, 20, 1500);
  CheckWalk({.screen = {320, 200, 96}, .settings = SettingsText(-7, 0, 5, 1)}, 5, 3000);
  CheckWalk({.settings = SettingsText(20, 20, 0, 0), .desktop_rect_fails = true}, 0, 3000);
}

TEST(Tick, UnfilledDesktopRectangleKeepsBringingCrittersBackToTheOrigin) {
  ProgramRun run({.desktop_rect_fails = true});
  Form1& form = run.form();
  run.Ticks(30);
  EXPECT_EQ(form.ScreenExtent.MaxX, 0);
  EXPECT_EQ(form.ScreenExtent.MaxY, 0);
  // Both maxima are 0, so each tick first wraps the critter to the origin and then moves it by at
  // most the step of 10 plus a nudge of 1.
  EXPECT_LE(std::abs(form.Colony(0).X), 11);
  EXPECT_LE(std::abs(form.Colony(0).Y), 11);
}

TEST(Tick, UncaughtErrorIsReportedAndEndsTheProcess) {
  // A screen with no height: the first tick's measurement divides by zero.
  ProgramRun run({.screen = {640, 0, 96}});
  ASSERT_FALSE(run.port().Ended());
  run.Ticks(1);
  EXPECT_TRUE(run.port().Ended());
  ASSERT_EQ(run.port().Errors().size(), 1u);
  EXPECT_EQ(run.port().Errors()[0].number, 11);
  EXPECT_EQ(run.port().Errors()[0].message, "Division by zero");
  // Ticks after the end must do nothing. Started would become 1 if a measurement were completed.
  run.Ticks(3);
  EXPECT_EQ(run.form().ScreenExtent.Started, 0);
}

}  // namespace
