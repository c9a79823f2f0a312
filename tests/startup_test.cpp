#include <gtest/gtest.h>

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
  EXPECT_EQ((std::array{form.ScreenExtent.MaxY, form.ScreenExtent.MaxX, form.ScreenExtent.Started}),
            (std::array{0, 0, 0}));
  EXPECT_EQ(form.Picture1.MouseIcon(), form.M_Icon(0).GetPicture());
  EXPECT_EQ(run.module1().WinDir, run.windir().Path().string());
}

TEST(Startup, OnlySlashSInEitherCaseStartsTheSaver) {
  const struct {
    const char* arguments;
    bool saver;
  } cases[] = {{"/s", true}, {"/S", true}, {"/s:1234", true}, {"/p 1234", false}, {"", false},
               {"/", false}, {"s", false}, {"/x", false},     {" /s", false},     {"-s", false}};
  for (const auto& c : cases) {
    ProgramRun run({.arguments = c.arguments});
    EXPECT_EQ(!run.port().Ended(), c.saver) << '"' << c.arguments << '"';
    EXPECT_TRUE(run.port().Errors().empty());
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
  std::filesystem::path deep = base.Path();
  while (deep.string().size() <= 300) deep /= std::string(40, 'w');
  std::filesystem::create_directories(deep);
  zunk::testing::WriteFile(deep / "ZUNK.ini", " 3 \r\n 4 \r\n 5 \r\n 6 \r\n");

  platform::memory::MemoryPort port({.windows_directory = deep, .arguments = "/s"});
  platform::Runtime runtime(port);
  zunk::Program program(runtime);
  port.Start(runtime, program);
  EXPECT_EQ(program.module1().WinDir, deep.string());
  EXPECT_EQ(program.module1().StepY, 4);
}

TEST(Startup, FailedWindowsDirectoryLookupReadsTheSettingsAtTheDrivesRoot) {
  zunk::testing::TempFolder drive;
  zunk::testing::WriteFile(drive / "ZUNK.ini", " 7 \r\n 8 \r\n 9 \r\n 10 \r\n");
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
  busy.Ticks(5);
  quiet.Ticks(2);
  EXPECT_EQ(quiet.form().Colony(1).Alive, 0);
  EXPECT_EQ(busy.form().Colony(50).Alive, 1);
  EXPECT_LE(std::abs(quiet.form().Colony(0).X), 2) << "the other program's draws leaked in";
}

}  // namespace
