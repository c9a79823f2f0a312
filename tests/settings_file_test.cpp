#include "settings/settings_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "memory/memory_port.h"
#include "tests/temp_folder.h"
#include "toolkit/error.h"

namespace {

using zunk::Module1;
using zunk::testing::ReadFile;
using zunk::testing::TempFolder;
using zunk::testing::WriteFile;

struct Values {
  int step_x, step_y, last_slot, breed_time;
  bool operator==(const Values&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Values& v) {
  return out << v.step_x << ", " << v.step_y << ", " << v.last_slot << ", " << v.breed_time;
}

class SettingsFileTest : public ::testing::Test {
 protected:
  SettingsFileTest() { module1_.WinDir = windir_.Path().string(); }

  Values Read(const std::optional<std::string>& content) {
    std::filesystem::remove(windir_ / "ZUNK.ini");
    if (content) WriteFile(windir_ / "ZUNK.ini", *content);
    Module1 fresh;
    fresh.WinDir = module1_.WinDir;
    zunk::ReadSettings(fresh, files_);
    EXPECT_EQ(files_.FreeFile(), 1) << "the reader left a file open";
    return {fresh.StepX, fresh.StepY, fresh.LastSlot, fresh.BreedTime};
  }

  TempFolder windir_;
  TempFolder drive_;
  platform::memory::MemoryPort port_{
      {.windows_directory = windir_.Path(), .drive_root = drive_.Path()}};
  platform::TextFiles files_{port_};
  Module1 module1_;
};

TEST_F(SettingsFileTest, ReadAppliesTheDefaultsToWhatTheFileGives) {
  const struct {
    std::optional<std::string> content;
    Values values;
  } cases[] = {
      {std::nullopt, {10, 10, 0, 0}},
      {" 20 \r\n 20 \r\n 100 \r\n 2000 \r\n", {20, 20, 100, 2000}},
      {" 5 \r\n 7 \r\n", {5, 7, 0, 0}},
      {" 0 \r\n 3 \r\n 50 \r\n 1000 \r\n", {10, 10, 50, 1000}},
      {"fast\r\n 3 \r\n 50 \r\n", {10, 10, 50, 0}},
      {"4,6,30,1500", {4, 6, 30, 1500}},
      {" 5 \r\n 9 \r\n 50 \r\n 3000 \r\n 77 \r\n", {5, 9, 50, 3000}},
      {"", {10, 10, 0, 0}},
      // A hand-edited count beyond the colony's last slot means all of them.
      {" 5 \r\n 5 \r\n 200 \r\n 1 \r\n", {5, 5, 100, 1}},
      {" 5 \r\n 5 \r\n-3 \r\n 1 \r\n", {5, 5, -3, 1}},
      {" 5 \r\n-4 \r\n 10 \r\n 0 \r\n", {5, -4, 10, 0}},
      {" 5 \r\n 99999999999 \r\n 10 \r\n 1 \r\n", {5, 0, 10, 1}},
  };
  for (const auto& c : cases) EXPECT_EQ(Read(c.content), c.values) << c.content.value_or("none");
}

TEST_F(SettingsFileTest, WriteGivesFourLinesByteForByteAndReadsBack) {
  zunk::WriteSettings(module1_, files_, 20, 20, 100, 2000);
  EXPECT_EQ(ReadFile(windir_ / "ZUNK.ini"), " 20 \r\n 20 \r\n 100 \r\n 2000 \r\n");
  EXPECT_EQ(Read(ReadFile(windir_ / "ZUNK.ini")), (Values{20, 20, 100, 2000}));

  zunk::WriteSettings(module1_, files_, 7, 7, -1, 10000);
  EXPECT_EQ(ReadFile(windir_ / "ZUNK.ini"), " 7 \r\n 7 \r\n-1 \r\n 10000 \r\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(windir_.Path()), {}), 1)
      << "the write left a file behind";
  EXPECT_EQ(module1_.StepX, 0) << "the write changed a value in memory";
}

TEST_F(SettingsFileTest, FailedWriteKeepsTheOldFileAndReachesTheCaller) {
  const std::string old = " 5 \r\n 5 \r\n 50 \r\n 3000 \r\n";
  WriteFile(windir_ / "ZUNK.ini", old);
  // A folder where the new content would be staged makes the write fail, even for root.
  std::filesystem::create_directory(windir_ / "ZUNK.ini.new");
  try {
    zunk::WriteSettings(module1_, files_, 20, 20, 100, 2000);
    FAIL() << "the failure did not reach the caller";
  } catch (const platform::ToolkitError& error) {
    EXPECT_EQ(error.Code(), platform::ErrorCode::PathFileAccessError);
    EXPECT_NE(std::string(error.what()).find("ZUNK.ini"), std::string::npos) << error.what();
  }
  EXPECT_EQ(ReadFile(windir_ / "ZUNK.ini"), old);
  EXPECT_TRUE(std::filesystem::is_directory(windir_ / "ZUNK.ini.new")) << "the folder was removed";
  EXPECT_EQ(files_.FreeFile(), 1);
}

TEST_F(SettingsFileTest, FailedReplaceRemovesTheStagedFile) {
  // The settings path is a folder with something in it, so nothing can be renamed over it.
  std::filesystem::create_directories(windir_ / "ZUNK.ini" / "inside");
  EXPECT_THROW(zunk::WriteSettings(module1_, files_, 20, 20, 100, 2000), platform::ToolkitError);
  EXPECT_FALSE(std::filesystem::exists(windir_ / "ZUNK.ini.new"));
  EXPECT_TRUE(std::filesystem::exists(windir_ / "ZUNK.ini" / "inside"));
}

TEST_F(SettingsFileTest, EmptyWindowsDirectoryMeansTheDrivesRoot) {
  module1_.WinDir.clear();
  EXPECT_EQ(zunk::SettingsPath(module1_), "\\ZUNK.ini");
  zunk::WriteSettings(module1_, files_, 3, 3, 30, 1200);
  EXPECT_EQ(ReadFile(drive_ / "ZUNK.ini"), " 3 \r\n 3 \r\n 30 \r\n 1200 \r\n");
  Module1 read;
  zunk::ReadSettings(read, files_);
  EXPECT_EQ((Values{read.StepX, read.StepY, read.LastSlot, read.BreedTime}),
            (Values{3, 3, 30, 1200}));
}

}  // namespace
