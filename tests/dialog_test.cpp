/*
 * Runs the program with /c on the in-memory port and works the settings dialog as a user would.
 * Clicks, keys, scrolling and the close box go in through the port; results are read from the
 * controls, the settings file and the exit status. At start the file fills Module1, whose values
 * set the bars; OK writes the bars to the file and leaves Module1 alone. OK, Cancel and the close
 * box each end the program, so the tests start a new run for each case. The helpers find buttons
 * by caption and bars by the order they were made, so a change to either in the dialog reaches
 * most tests.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "settings/settings_file.h"
#include "tests/program_run.h"

namespace {

using platform::Alignment;
using platform::PixelRect;
using platform::ScrollAction;
using platform::memory::MemoryControl;
using platform::memory::MemoryWindow;
using zunk::testing::ProgramRun;
using zunk::testing::ReadFile;
using zunk::testing::RunSetup;
using zunk::testing::SettingsText;
using Kind = platform::ControlDesign::Kind;

constexpr std::int16_t kTab = 9;
constexpr std::int16_t kEnter = 13;
constexpr std::int16_t kEscape = 27;

// Without a text the run starts with no settings file at all, which is a case of its own: the bars
// then show the default settings.
RunSetup SettingsMode(std::optional<std::string> settings = std::nullopt) {
  return {.arguments = "/c", .settings = std::move(settings)};
}

// Throws instead of returning null, so a changed caption fails the test with its name rather than
// by a null access.
MemoryControl& Button(ProgramRun& run, const std::string& caption) {
  for (MemoryControl* control : run.port().Controls()) {
    if (control->Design().kind == Kind::CommandButton && control->Design().caption == caption) {
      return *control;
    }
  }
  throw std::logic_error("no button " + caption);
}
MemoryControl& OK(ProgramRun& run) {
  return Button(run, "OK");
}
MemoryControl& Cancel(ProgramRun& run) {
  // Byte for byte the caption in the table of controls below, since Button compares captions
  // exactly.
  return Button(run, "\xEF\xBD\xB7\xEF\xBD\xAC\xEF\xBE\x9D\xEF\xBD\xBE\xEF\xBE\x99");
}

// The scroll bars in the order they were made: speed, count, breeding time.
MemoryControl& Bar(ProgramRun& run, int n) {
  int seen = 0;
  for (MemoryControl* control : run.port().Controls()) {
    // The kind is tested first, so seen goes up for scroll bars only and n counts them from 1.
    if (control->Design().kind == Kind::HScrollBar && ++seen == n) return *control;
  }
  throw std::logic_error("no bar " + std::to_string(n));
}

MemoryWindow& DialogWindow(ProgramRun& run) {
  return OK(run).Parent();
}

// What the dialog's bars show, as the toolkit holds them and as the port shows them.
std::array<int, 3> BarValues(ProgramRun& run) {
  zunk::Dialog& dialog = run.dialog();
  const std::array<int, 3> values{dialog.HScroll1.Value(), dialog.HScroll2.Value(),
                                  dialog.HScroll3.Value()};
  // The toolkit and the port hold the value separately; a change that reached only one of them
  // fails here, whichever test made it.
  for (int n = 1; n <= 3; ++n) {
    EXPECT_EQ(Bar(run, n).Value(), values[static_cast<std::size_t>(n - 1)]) << "bar " << n;
  }
  return values;
}

std::filesystem::path SettingsFile(ProgramRun& run) {
  return run.windir() / "ZUNK.ini";
}

// Returns copies, so a test can take them before OK and compare them with Module1 afterwards.
std::array<std::int32_t, 4> Settings(ProgramRun& run) {
  const zunk::Module1& m = run.module1();
  return {m.StepX, m.StepY, m.LastSlot, m.BreedTime};
}

TEST(SettingsDialog, OpensAloneAtItsPlaceAndTheSaverWindowNeverShows) {
  const struct {
    std::int32_t dpi;
    // Place and size are rounded separately. At 120 dpi the top, 312.5, becomes 312 and the height
    // of 132 pixels becomes 165, so the bottom is 477; rounding 382 * 1.25 = 477.5 to the even
    // pixel would have given 478.
    PixelRect dialog;
    PixelRect ok;
  } cases[] = {
      {96, {184, 250, 476, 382}, {204, 68, 285, 93}},
      // 12 twips a pixel: the top lies half way, at 312.5, and goes to the even pixel as every
      // other place does.
      {120, {230, 312, 595, 477}, {255, 85, 356, 116}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dpi);
    ProgramRun run({.screen = {1024, 768, c.dpi}, .arguments = "/c"});
    ASSERT_FALSE(run.port().Ended());
    // ShowSettings shows the dialog and then unloads the start-up window, whose release empties
    // form1 in the Program; the dialog must outlive it.
    EXPECT_EQ(run.program().form1(), nullptr) << "the start-up window is still loaded";
    ASSERT_NE(run.program().dialog(), nullptr);
    EXPECT_TRUE(run.dialog().Visible());
    ASSERT_EQ(run.port().Windows().size(), 1u);
    const MemoryWindow& window = *run.port().Windows()[0];
    EXPECT_EQ(&window, &DialogWindow(run));
    EXPECT_EQ(window.Design().kind, platform::WindowDesign::Kind::TopLevel);
    EXPECT_EQ(window.Design().caption, "");
    EXPECT_TRUE(window.Design().framed);
    EXPECT_FALSE(window.Design().in_task_bar);
    EXPECT_FALSE(window.Design().key_preview);
    EXPECT_TRUE(window.Shown());
    EXPECT_EQ(window.Placed(), c.dialog);
    EXPECT_EQ(OK(run).Placed(), c.ok);
    // Neither the capture nor the first tick ran: both measure the twips in a pixel.
    EXPECT_EQ(run.module1().TwipsPerPixel, 0.0f);
    EXPECT_EQ(run.port().Memory().ScreenDcsHeld(), 0);

    // The timer belonged to the unloaded window, so ticks must neither play a sound nor end the
    // program.
    run.Ticks(3);
    EXPECT_FALSE(run.port().Ended());
    EXPECT_TRUE(run.port().Memory().Sounds().empty());
    EXPECT_TRUE(run.port().Errors().empty());
  }
}

TEST(SettingsDialog, ControlsHaveTheirKindsCaptionsAlignmentsAndPlaces) {
  const struct {
    Kind kind;
    const char* caption;
    Alignment alignment;
    PixelRect place;
    // Left at 0 in the other rows and not compared there.
    std::int32_t min, max;  // bars only
  } expected[] = {
      {Kind::Label,
       "\xE7\xA7\xBB\xE5\x8B\x95\xE9\x80\x9F\xE5\xBA\xA6",
       Alignment::Center,
       {36, 8, 153, 25}},  // 移動速度
      {Kind::HScrollBar, "", Alignment::Left, {40, 24, 157, 41}, 1, 20},
      {Kind::Label,
       "\xE6\x9C\x80\xE5\xA4\xA7\xE5\x80\x8B\xE4\xBD\x93\xE6\x95\xB0",
       Alignment::Center,
       {36, 48, 153, 65}},  // 最大個体数
      {Kind::HScrollBar, "", Alignment::Left, {40, 64, 157, 81}, 10, 100},
      {Kind::Label,
       "\xE5\xA2\x97\xE6\xAE\x96\xE6\x99\x82\xE9\x96\x93",
       Alignment::Center,
       {36, 88, 153, 105}},  // 増殖時間
      {Kind::HScrollBar, "", Alignment::Left, {40, 104, 157, 121}, 1000, 10000},
      {Kind::Label, "\xE6\x97\xA9\xE3\x81\x84", Alignment::Left, {160, 28, 193, 45}},  // 早い
      {Kind::Label, "\xE9\x81\x85\xE3\x81\x84", Alignment::Right, {4, 28, 37, 45}},    // 遅い
      {Kind::Label, "\xE5\xB0\x91", Alignment::Center, {4, 68, 37, 85}},               // 少
      {Kind::Label, "\xE5\xA4\x9A", Alignment::Center, {160, 68, 193, 85}},            // 多
      {Kind::Label, "\xE7\x9F\xAD", Alignment::Center, {4, 108, 37, 125}},             // 短
      {Kind::Label, "\xE9\x95\xB7", Alignment::Center, {160, 108, 193, 125}},          // 長
      {Kind::CommandButton, "OK", Alignment::Left, {204, 68, 285, 93}},
      // ｷｬﾝｾﾙ in half-width katakana
      {Kind::CommandButton,
       "\xEF\xBD\xB7\xEF\xBD\xAC\xEF\xBE\x9D\xEF\xBD\xBE\xEF\xBE\x99",
       Alignment::Left,
       {204, 100, 285, 125}},
  };
  ProgramRun run(SettingsMode());
  const std::vector<MemoryControl*>& controls = run.port().Controls();
  // Stops on a different count, because the loop below reads expected at the index of each control
  // made. The table is therefore in the order the dialog makes its controls, not in tab order.
  ASSERT_EQ(controls.size(), std::size(expected));
  for (std::size_t k = 0; k < controls.size(); ++k) {
    SCOPED_TRACE(k);
    const MemoryControl& control = *controls[k];
    EXPECT_EQ(control.Design().kind, expected[k].kind);
    EXPECT_EQ(control.Design().caption, expected[k].caption);
    EXPECT_EQ(control.Design().alignment, expected[k].alignment);
    EXPECT_EQ(control.Placed(), expected[k].place);
    EXPECT_EQ(&control.Parent(), &DialogWindow(run));
    if (expected[k].kind == Kind::HScrollBar) {
      EXPECT_EQ(control.Design().min, expected[k].min);
      EXPECT_EQ(control.Design().max, expected[k].max);
    }
  }
}

// A setting that does not fit 16 bits, or lies outside its bar's range, leaves the bar at its
// design value.
TEST(SettingsDialog, BarsStartFromTheSettings) {
  // The four numbers are the two speeds, the count and the breeding time; the speed bar follows
  // the first, so 5 and 9 show as 5. Each bar is judged alone: a time of 70000 falls back to 2000
  // while 5 and 50 are kept. No file gives a speed of 10, whereas 20 is the bar's design value and
  // shows that a number was read and turned down, as with 25 or -3.
  const struct {
    std::optional<std::string> file;
    std::array<int, 3> bars;
  } cases[] = {
      {std::nullopt, {10, 100, 2000}},
      {SettingsText(5, 9, 50, 3000), {5, 50, 3000}},
      {SettingsText(1, 1, 10, 1000), {1, 10, 1000}},
      {SettingsText(20, 20, 100, 10000), {20, 100, 10000}},
      // Read as 100, all the colony's slots.
      {SettingsText(5, 5, 200, 3000), {5, 100, 3000}},
      {SettingsText(25, 25, 5, 50), {20, 100, 2000}},
      {SettingsText(-3, 4, 9, 10001), {20, 100, 2000}},
      {SettingsText(5, 5, 50, 70000), {5, 50, 2000}},
      // 65541 and 68536 keep 5 and 3000 in their low 16 bits.
      {SettingsText(65541, 5, 50, 68536), {20, 50, 2000}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file.value_or("no file"));
    ProgramRun run(SettingsMode(c.file));
    ASSERT_NE(run.program().dialog(), nullptr);
    EXPECT_EQ(BarValues(run), c.bars);
    EXPECT_TRUE(run.port().Errors().empty());
  }
}

// One bar stands for both speeds, so a file with 5 and 9 comes back with 5 and 5.
TEST(SettingsDialog, OkWritesTheBarsAndEnds) {
  const struct {
    std::optional<std::string> file;
    // Spelt out rather than built with SettingsText, so that the layout is checked too: a space on
    // either side of the number, then carriage return and line feed.
    const char* written;
  } cases[] = {
      {SettingsText(5, 9, 50, 3000), " 5 \r\n 5 \r\n 50 \r\n 3000 \r\n"},
      {std::nullopt, " 10 \r\n 10 \r\n 100 \r\n 2000 \r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file.value_or("no file"));
    ProgramRun run(SettingsMode(c.file));
    const std::array<std::int32_t, 4> before = Settings(run);
    run.port().DeliverClick(OK(run));
    EXPECT_EQ(ReadFile(SettingsFile(run)), c.written);
    EXPECT_TRUE(run.port().Ended());
    EXPECT_EQ(run.port().Status(), platform::ExitStatus::Normal);
    EXPECT_TRUE(run.port().Errors().empty());
    EXPECT_EQ(Settings(run), before) << "OK changed the settings in memory";
  }
}

TEST(SettingsDialog, CancelAndTheCloseBoxLeaveTheFileAndEnd) {
  for (const bool close_box : {false, true}) {
    // OK would write 5 for the 9 and would not write the trailing 77, which has no line end.
    // Finding the same text afterwards therefore shows that the file was not rewritten, even with
    // equal values.
    for (const std::optional<std::string>& file :
         {std::optional<std::string>(" 5 \r\n 9 \r\n 50 \r\n 3000 \r\n 77"),
          std::optional<std::string>()}) {
      SCOPED_TRACE(std::string(close_box ? "close box, " : "Cancel, ") + file.value_or("no file"));
      ProgramRun run(SettingsMode(file));
      if (close_box) {
        run.port().DeliverClose(DialogWindow(run));
      } else {
        run.port().DeliverClick(Cancel(run));
      }
      EXPECT_TRUE(run.port().Ended());
      EXPECT_EQ(run.port().Status(), platform::ExitStatus::Normal);
      EXPECT_TRUE(run.port().Errors().empty());
      if (file) {
        EXPECT_EQ(ReadFile(SettingsFile(run)), *file);
      } else {
        // Looks at the whole folder, so a leftover staging file counts as well as a new settings
        // file.
        EXPECT_TRUE(std::filesystem::is_empty(run.windir().Path())) << "a file was left behind";
      }
    }
  }
}

TEST(SettingsDialog, TabAndShiftTabCycleTheFocusInTabOrder) {
  ProgramRun run(SettingsMode());
  MemoryWindow& window = DialogWindow(run);
  // Tab order differs from the order of making: the buttons come before the bars, and the labels
  // are passed over. OK stands at both ends so that the last Tab checks the wrap.
  const std::vector<MemoryControl*> order = {&OK(run),     &Cancel(run), &Bar(run, 1),
                                             &Bar(run, 2), &Bar(run, 3), &OK(run)};
  EXPECT_EQ(run.port().Focused(), &OK(run)) << "at open";
  EXPECT_TRUE(run.dialog().OKButton.HasFocus());
  for (std::size_t k = 1; k < order.size(); ++k) {
    // The last argument is the state of the Shift key: 0 for up here, 1 for held in the loop
    // below.
    run.port().DeliverKey(window, kTab, 0);
    EXPECT_EQ(run.port().Focused(), order[k]) << "Tab " << k;
  }
  // The test lowers k before the body runs. With six entries k starts at 5, so the first Shift+Tab
  // goes from OK back to order[4], the third bar, and the last one reaches order[0]. An unsigned k
  // could not end a loop that waits for it to fall below 0.
  for (std::size_t k = order.size() - 1; k-- > 0;) {
    run.port().DeliverKey(window, kTab, 1);
    EXPECT_EQ(run.port().Focused(), order[k]) << "Shift+Tab to " << k;
  }
  EXPECT_TRUE(run.dialog().OKButton.HasFocus());
  EXPECT_FALSE(run.port().Ended());
}

// Enter acts on the focused button alone; no button is the default or the cancel button, so
// Escape does nothing and neither does Enter on a bar.
TEST(SettingsDialog, EnterActsOnTheFocusedButtonOnly) {
  const std::string old = SettingsText(5, 9, 50, 3000);
  // The second number is 5, not 9: OK writes the speed bar's value for both speeds.
  const std::string written = SettingsText(5, 5, 50, 3000);
  const struct {
    // Counted from OK, which has the focus at open: 0 is OK, 1 is Cancel and 2 to 4 are the bars.
    int tabs;
    std::int16_t key;
    // A reference to old or written, which therefore have to be declared before the table and
    // outlive it.
    const std::string& file;
    bool ended;
  } cases[] = {
      {0, kEnter, written, true}, {1, kEnter, old, true},   {2, kEnter, old, false},
      {3, kEnter, old, false},    {4, kEnter, old, false},  {0, kEscape, old, false},
      {1, kEscape, old, false},   {2, kEscape, old, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.tabs) + " tabs, key " + std::to_string(c.key));
    ProgramRun run(SettingsMode(old));
    MemoryWindow& window = DialogWindow(run);
    for (int k = 0; k < c.tabs; ++k) run.port().DeliverKey(window, kTab, 0);
    run.port().DeliverKey(window, c.key, 0);
    EXPECT_EQ(run.port().Ended(), c.ended);
    EXPECT_EQ(ReadFile(SettingsFile(run)), c.file);
    EXPECT_TRUE(run.port().Errors().empty());
    // A key that does nothing must not move a bar either.
    if (!c.ended) {
      EXPECT_EQ(BarValues(run), (std::array{5, 50, 3000}));
    }
  }
}

// From 5, 50 and 3000: the arrows move by 1, the trough by 10, the end keys and the thumb to
// where they point, never past either end.
TEST(SettingsDialog, MovingABarChangesItsValueWithinItsRangeAndOkWritesIt) {
  const struct {
    int bar;
    ScrollAction action;
    // Means something for Thumb alone; the other rows pass 0.
    std::int32_t position;
    // The value is held to the bar's range: a page left from 5 would be -5 and stops at 1. Thumb
    // positions of 40000 and -40000 do not fit 16 bits; cut down first they would be -25536 and
    // 25536 and land at the opposite ends, so the range has to be applied to the full number.
    int value;
  } cases[] = {
      {1, ScrollAction::LineLeft, 0, 4},      {1, ScrollAction::LineRight, 0, 6},
      {1, ScrollAction::PageLeft, 0, 1},      {1, ScrollAction::PageRight, 0, 15},
      {1, ScrollAction::First, 0, 1},         {1, ScrollAction::Last, 0, 20},
      {1, ScrollAction::Thumb, 7, 7},         {1, ScrollAction::Thumb, 21, 20},
      {1, ScrollAction::Thumb, 0, 1},         {2, ScrollAction::LineLeft, 0, 49},
      {2, ScrollAction::LineRight, 0, 51},    {2, ScrollAction::PageLeft, 0, 40},
      {2, ScrollAction::PageRight, 0, 60},    {2, ScrollAction::First, 0, 10},
      {2, ScrollAction::Last, 0, 100},        {2, ScrollAction::Thumb, 33, 33},
      {3, ScrollAction::LineLeft, 0, 2999},   {3, ScrollAction::PageRight, 0, 3010},
      {3, ScrollAction::PageLeft, 0, 2990},   {3, ScrollAction::First, 0, 1000},
      {3, ScrollAction::Last, 0, 10000},      {3, ScrollAction::Thumb, 9999, 9999},
      {3, ScrollAction::Thumb, 40000, 10000}, {3, ScrollAction::Thumb, -40000, 1000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("bar " + std::to_string(c.bar) + ", action " +
                 std::to_string(static_cast<int>(c.action)) + ", position " +
                 std::to_string(c.position));
    ProgramRun run(SettingsMode(SettingsText(5, 9, 50, 3000)));
    run.port().DeliverScroll(Bar(run, c.bar), c.action, c.position);
    // Starts from the values in the file and changes one entry, so a scroll that moved another bar
    // fails as well.
    std::array<int, 3> expected{5, 50, 3000};
    expected[static_cast<std::size_t>(c.bar - 1)] = c.value;
    EXPECT_EQ(BarValues(run), expected);
    EXPECT_FALSE(run.port().Ended());
    run.port().DeliverClick(OK(run));
    // The first bar's value is expected twice, once for each speed.
    EXPECT_EQ(ReadFile(SettingsFile(run)),
              SettingsText(expected[0], expected[0], expected[1], expected[2]));
  }
}

// The write fails before anything reaches the settings file: the toolkit reports it and ends.
TEST(SettingsDialog, FailedWriteIsReportedKeepsTheOldFileAndEnds) {
  // Holds a 9 that OK would replace, so even a write with unmoved bars would show.
  const std::string old = SettingsText(5, 9, 50, 3000);
  ProgramRun run(SettingsMode(old));
  // Every name the new file could be staged under is taken, which stops even root.
  std::filesystem::create_directory(run.windir() / "ZUNK.ini.new");
  // With the plain name this takes 100 names, .new and .new1 to .new99. The count has to keep up
  // with the names the save tries: one more free name and it would succeed.
  for (int n = 1; n < 100; ++n) {
    std::filesystem::create_directory(run.windir() / ("ZUNK.ini.new" + std::to_string(n)));
  }
  const std::array<std::int32_t, 4> before = Settings(run);
  // Moves the speed from 5 to 20, so that the file or Module1 would visibly differ if OK had
  // changed either before the failure.
  run.port().DeliverScroll(Bar(run, 1), ScrollAction::Last);
  run.port().DeliverClick(OK(run));
  EXPECT_TRUE(run.port().Ended());
  EXPECT_EQ(run.port().Status(), platform::ExitStatus::AfterError);
  EXPECT_EQ(ReadFile(SettingsFile(run)), old);
  EXPECT_EQ(Settings(run), before);
  // Must stop the test when there is no report, since the next line takes the first one.
  ASSERT_EQ(run.port().Errors().size(), 1u);
  const platform::memory::ErrorReport& report = run.port().Errors()[0];
  // The number goes with the words "Path/File access error" that open the message.
  EXPECT_EQ(report.number, 75);
  const std::string path = (run.windir() / "ZUNK.ini").string();  // as the host names it
  EXPECT_EQ(report.message, "Path/File access error: the settings could not be saved in " + path +
                                ": no free name for the new file beside it");
}

}  // namespace
