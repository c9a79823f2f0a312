/*
 * Starts the program on an in-memory port with chosen arguments, settings text and Windows
 * directory, and looks at what the start leaves behind: whether the program has ended, which
 * window exists and shows, and what Module1 holds. ProgramRun sets up port, runtime and program in
 * one step; two tests build the three by hand, one with a very long Windows directory and one with
 * none. Only the last test lets the timer tick.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "tests/program_run.h"

namespace {

using zunk::testing::ProgramRun;
using zunk::testing::RunSetup;

TEST(Startup, SaverModeLeavesOneCritterAliveAtTheOriginAndNothingMeasured) {
  ProgramRun run;
  ASSERT_FALSE(run.port().Ended());
  zunk::Form1& form = run.form();
  EXPECT_TRUE(form.Visible());
  EXPECT_EQ(form.Timer1.Interval(), 10);
  EXPECT_TRUE(form.Timer1.Enabled());
  const zunk::CritterSlot& first = form.Colony(0);
  EXPECT_EQ((std::array{first.Alive, first.X, first.Y, first.Heading, first.Frame}),
            (std::array{1, 0, 0, 0, 0}));
  for (int i = 1; i <= 100; ++i) {
    const zunk::CritterSlot& slot = form.Colony(i);
    EXPECT_EQ((std::array{slot.Alive, slot.X, slot.Y, slot.Heading, slot.Frame}),
              (std::array{0, 0, 0, 0, 0}))
        << i;
  }
  for (int i = 0; i <= 100; ++i) {
    EXPECT_FALSE(form.Image1(i).Visible()) << i;
    EXPECT_EQ(form.Image1(i).GetPicture(), form.Image2(0).GetPicture()) << i;
  }
  // The extent is still zero when the start is over, so code that runs before the first tick
  // cannot rely on it.
  EXPECT_EQ((std::array{form.ScreenExtent.MaxY, form.ScreenExtent.MaxX, form.ScreenExtent.Started}),
            (std::array{0, 0, 0}));
  EXPECT_EQ(form.Picture1.MouseIcon(), form.M_Icon(0).GetPicture());
  EXPECT_EQ(run.module1().WinDir, run.windir().Path().string());
}

// The first two characters choose: /s or /S the saver, /c or /C the settings, anything else the
// end.
TEST(Startup, FirstTwoCharactersChooseTheSaverTheSettingsOrTheEnd) {
  enum class Mode { Saver, Settings, End };
  // What follows the second character does not matter, so /s:1234 is the saver. A leading blank
  // shifts the pair: " /s" begins with a blank and a slash and ends the program.
  const struct {
    const char* arguments;
    Mode mode;
  } cases[] = {{"/s", Mode::Saver},
               {"/S", Mode::Saver},
               {"/s:1234", Mode::Saver},
               {"/c", Mode::Settings},
               {"/C", Mode::Settings},
               {"/c:1234", Mode::Settings},
               {"/c 1234", Mode::Settings},
               {"/p 1234", Mode::End},
               {"", Mode::End},
               {"/", Mode::End},
               {"s", Mode::End},
               {"c", Mode::End},
               {"/x", Mode::End},
               {" /s", Mode::End},
               {" /c", Mode::End},
               {"-s", Mode::End},
               {"-c", Mode::End}};
  for (const auto& c : cases) {
    SCOPED_TRACE('"' + std::string(c.arguments) + '"');
    ProgramRun run({.arguments = c.arguments});
    EXPECT_EQ(run.port().Ended(), c.mode == Mode::End);
    EXPECT_TRUE(run.port().Errors().empty());
    if (c.mode == Mode::End) continue;
    zunk::Form1* form = run.program().form1();
    zunk::Dialog* dialog = run.program().dialog();
    if (c.mode == Mode::Saver) {
      ASSERT_NE(form, nullptr);
      EXPECT_TRUE(form->Visible());
      // The window of the other mode does not exist at all, rather than being hidden.
      EXPECT_EQ(dialog, nullptr);
    } else {
      EXPECT_EQ(form, nullptr);
      ASSERT_NE(dialog, nullptr);
      EXPECT_TRUE(dialog->Visible());
    }
  }
}

// A second copy ends before it reads anything, whatever it was asked to do.
TEST(Startup, PreviousInstanceEndsAtOnceWithNothingShownOrRead) {
  for (const char* arguments : {"/s", "/c", "x"}) {
    SCOPED_TRACE(arguments);
    // These values differ from 0 and from the default step of 10, so the zeros expected below show
    // that the file was not read and the defaults were not applied either.
    ProgramRun run({.arguments = arguments,
                    .settings = " 5 \r\n 9 \r\n 50 \r\n 3000 \r\n",
                    .previous_instance = true});
    EXPECT_TRUE(run.port().Ended());
    EXPECT_TRUE(run.port().Errors().empty());
    for (const platform::memory::MemoryWindow* window : run.port().Windows()) {
      EXPECT_FALSE(window->Shown()) << window->Design().caption;
    }
    EXPECT_EQ(run.program().dialog(), nullptr);
    const zunk::Module1& m = run.module1();
    EXPECT_EQ((std::array{m.StepX, m.StepY, m.LastSlot, m.BreedTime}), (std::array{0, 0, 0, 0}));
    EXPECT_EQ(m.WinDir, "");
    // The form may exist or not. If it does, the usual start work has not run on it: that would
    // have brought slot 0 to life and set the idle icon.
    if (const zunk::Form1* form = run.program().form1(); form != nullptr) {
      EXPECT_EQ(form->Colony(0).Alive, 0);
      EXPECT_TRUE(form->Picture1.MouseIcon().Empty());
    }
    EXPECT_TRUE(run.port().Memory().Sounds().empty());
  }
}

TEST(Startup, ReadsTheSettingsFromTheWindowsDirectory) {
  ProgramRun run({.settings = " 20 \r\n 20 \r\n 100 \r\n 2000 \r\n"});
  EXPECT_EQ(run.module1().StepX, 20);
  EXPECT_EQ(run.module1().LastSlot, 100);
  EXPECT_EQ(run.module1().BreedTime, 2000);
}

TEST(Startup, WindowsDirectoryLongerThanTheBufferIsReadWhole) {
  zunk::testing::TempFolder base;
  // Each step adds a separator and 40 letters: a base of 21 characters needs seven steps to pass
  // 300, ending at 21 + 7 * 41 = 308.
  std::filesystem::path deep = base.Path();
  while (deep.string().size() <= 300) deep /= std::string(40, 'w');
  std::filesystem::create_directories(deep);
  zunk::testing::WriteFile(deep / "ZUNK.ini", " 3 \r\n 4 \r\n 5 \r\n 6 \r\n");

  platform::memory::MemoryPort port({.windows_directory = deep, .arguments = "/s"});
  platform::Runtime runtime(port);
  zunk::Program program(runtime);
  port.Start(runtime, program);
  // A path cut short would differ here and would also miss the file, leaving StepY at the default
  // 10 and not 4.
  EXPECT_EQ(program.module1().WinDir, deep.string());
  EXPECT_EQ(program.module1().StepY, 4);
}

TEST(Startup, FailedWindowsDirectoryLookupReadsTheSettingsAtTheDrivesRoot) {
  zunk::testing::TempFolder drive;
  zunk::testing::WriteFile(drive / "ZUNK.ini", " 7 \r\n 8 \r\n 9 \r\n 10 \r\n");
  // No Windows directory is given, so the lookup fails, WinDir stays empty, and the settings come
  // from the folder that stands for the drive's root.
  platform::memory::MemoryPort port({.drive_root = drive.Path(), .arguments = "/s"});
  platform::Runtime runtime(port);
  zunk::Program program(runtime);
  port.Start(runtime, program);
  EXPECT_EQ(program.module1().WinDir, "");
  EXPECT_EQ(program.module1().StepX, 7);
  EXPECT_EQ(program.module1().BreedTime, 10);
}

TEST(Startup, TwoProgramsRunSideBySide) {
  ProgramRun quiet({.settings = " 1 \r\n 1 \r\n 0 \r\n 0 \r\n"});
  ProgramRun busy({.settings = " 20 \r\n 20 \r\n 50 \r\n 1 \r\n"});
  // The busy program runs first, so random draws shared between the two would already be disturbed
  // when quiet moves. With a step of 1, quiet's critter gets at most 2 away from X 0 in two ticks.
  busy.Ticks(5);
  quiet.Ticks(2);
  EXPECT_EQ(quiet.form().Colony(1).Alive, 0);
  EXPECT_EQ(busy.form().Colony(50).Alive, 1);
  EXPECT_LE(std::abs(quiet.form().Colony(0).X), 2) << "the other program's draws leaked in";
}

}  // namespace
