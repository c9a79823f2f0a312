/*
 * Checks how the four settings numbers are written to ZUNK.ini and read back, against real folders
 * on disk. The fixture ties one temporary folder to the Windows directory and another to the
 * drive's root through an in-memory port; the text files work on that port, and WinDir in a
 * Module1 tells writer and reader which folder to use. The tests call WriteSettings and
 * ReadSettings, then look at the folder itself: the exact bytes, the kind of entry found and the
 * number of entries, so that a leftover staging file shows.
 */
#include "settings/settings_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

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

  // Puts the given text in place of ZUNK.ini, or no file at all for nullopt, and reads it into a
  // fresh Module1, so no value from an earlier case can pass for one just read. An empty string is
  // a different case: the file exists and holds nothing.
  Values Read(const std::optional<std::string>& content) {
    std::filesystem::remove(windir_ / "ZUNK.ini");
    if (content) WriteFile(windir_ / "ZUNK.ini", *content);
    Module1 fresh;
    fresh.WinDir = module1_.WinDir;
    zunk::ReadSettings(fresh, files_);
    EXPECT_EQ(files_.FreeFile(), 1) << "the reader left a file open";
    return {fresh.StepX, fresh.StepY, fresh.LastSlot, fresh.BreedTime};
  }

  // Both folders stand before the port because its initializer asks for their paths. Members are
  // destroyed in reverse, so the files and the port go before the folders are removed.
  TempFolder windir_;
  TempFolder drive_;
  platform::memory::MemoryPort port_{
      {.windows_directory = windir_.Path(), .drive_root = drive_.Path()}};
  platform::TextFiles files_{port_};
  Module1 module1_;
};

// Missing numbers count as 0, and a first step of 0 sets both steps to 10: the row 0, 3, 50, 1000
// loses its 3 and gives 10, 10, 50, 1000. A word such as "fast" acts like that 0. A negative
// second step stays, so 5 and -4 are kept, and 99999999999, too large for its variable, leaves the
// second step at 0.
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
  // A number that is not negative carries a blank where the minus sign would stand, which is why
  // 20 starts with one and the -1 further down does not.
  EXPECT_EQ(ReadFile(windir_ / "ZUNK.ini"), " 20 \r\n 20 \r\n 100 \r\n 2000 \r\n");
  EXPECT_EQ(Read(ReadFile(windir_ / "ZUNK.ini")), (Values{20, 20, 100, 2000}));

  zunk::WriteSettings(module1_, files_, 7, 7, -1, 10000);
  EXPECT_EQ(ReadFile(windir_ / "ZUNK.ini"), " 7 \r\n 7 \r\n-1 \r\n 10000 \r\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(windir_.Path()), {}), 1)
      << "the write left a file behind";
  EXPECT_EQ(module1_.StepX, 0) << "the write changed a value in memory";
}

// Whatever already stands beside the settings file under the staging file's name is passed over
// and left as it was: a link is not followed, a pipe does not block the write, a folder stays. A
// leftover of a write cut short is cleared.
TEST_F(SettingsFileTest, WriteNeverOpensWhatStandsWhereItStagesTheNewFile) {
  const TempFolder elsewhere;
  const auto victim = elsewhere / "victim";
  WriteFile(victim, "keep me");
  const struct {
    const char* what;
    std::function<void(const std::filesystem::path&)> make;
    bool stays;
  } squatters[] = {
      {"a link", [&](const auto& at) { std::filesystem::create_symlink(victim, at); }, true},
      {"a pipe", [](const auto& at) { ASSERT_EQ(mkfifo(at.c_str(), 0600), 0); }, true},
      {"a folder", [](const auto& at) { std::filesystem::create_directory(at); }, true},
      {"a leftover", [](const auto& at) { WriteFile(at, " 1 \r\n"); }, false},
  };
  for (const auto& [what, make, stays] : squatters) {
    SCOPED_TRACE(what);
    make(windir_ / "ZUNK.ini.new");
    zunk::WriteSettings(module1_, files_, 20, 20, 100, 2000);
    EXPECT_EQ(ReadFile(windir_ / "ZUNK.ini"), " 20 \r\n 20 \r\n 100 \r\n 2000 \r\n");
    EXPECT_FALSE(std::filesystem::is_symlink(windir_ / "ZUNK.ini"));
    EXPECT_EQ(ReadFile(victim), "keep me");
    // symlink_status asks about the entry itself, not about what a link leads to.
    EXPECT_EQ(std::filesystem::exists(std::filesystem::symlink_status(windir_ / "ZUNK.ini.new")),
              stays);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(windir_.Path()), {}),
              stays ? 2 : 1);
    // Frees the name for the next squatter; removing a name that is already gone is no error.
    std::filesystem::remove(windir_ / "ZUNK.ini.new");
  }
}

// The new file takes the old one's place as the user set it up: its permissions, a link to it
// elsewhere, a link it is.
TEST_F(SettingsFileTest, WriteKeepsPermissionsAndLinks) {
  const std::string written = " 7 \r\n 7 \r\n 70 \r\n 7000 \r\n";
  const auto settings = windir_ / "ZUNK.ini";
  WriteFile(settings, "old");
  // Read and write for the owner alone differs from what a newly made file usually gets, so
  // finding it after the write shows that the old mode was carried over.
  std::filesystem::permissions(
      settings, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  zunk::WriteSettings(module1_, files_, 7, 7, 70, 7000);
  EXPECT_EQ(ReadFile(settings), written);
  EXPECT_EQ(std::filesystem::status(settings).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

  const TempFolder elsewhere;
  // Both names share one file, so the text seen through the second name changes only if that very
  // file was written. A new file renamed over ZUNK.ini would leave "hard" with the 7s.
  std::filesystem::create_hard_link(settings, elsewhere / "hard");
  zunk::WriteSettings(module1_, files_, 8, 8, 80, 8000);
  EXPECT_EQ(ReadFile(elsewhere / "hard"), " 8 \r\n 8 \r\n 80 \r\n 8000 \r\n");

  std::filesystem::remove(settings);
  WriteFile(elsewhere / "target", "old");
  std::filesystem::create_symlink(elsewhere / "target", settings);
  zunk::WriteSettings(module1_, files_, 9, 9, 90, 9000);
  EXPECT_TRUE(std::filesystem::is_symlink(settings));
  EXPECT_EQ(ReadFile(elsewhere / "target"), " 9 \r\n 9 \r\n 90 \r\n 9000 \r\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(windir_.Path()), {}), 1);
}

// What cannot be written in place is not replaced either: the old file stays, no staging file is
// left, and the error names the file once, as the host names it, with the reason.
TEST_F(SettingsFileTest, FailedWriteKeepsWhatStandsAndReachesTheCaller) {
  const std::string old = " 5 \r\n 5 \r\n 50 \r\n 3000 \r\n";
  const std::string path = (windir_ / "ZUNK.ini").string();
  const std::vector<std::tuple<const char*, std::function<void()>, std::string>> cases = {
      {"a folder", [&] { std::filesystem::create_directories(windir_ / "ZUNK.ini" / "inside"); },
       "not a file"},
      {"a pipe", [&] { ASSERT_EQ(mkfifo((windir_ / "ZUNK.ini").c_str(), 0600), 0); }, "not a file"},
      {"a read-only file",
       [&] {
         WriteFile(windir_ / "ZUNK.ini", old);
         std::filesystem::permissions(windir_ / "ZUNK.ini", std::filesystem::perms::owner_read);
       },
       "Permission denied"},
  };
  for (const auto& [what, make, reason] : cases) {
    SCOPED_TRACE(what);
    // Root may write any file, so a read-only one is no obstacle to it.
    if (geteuid() == 0 && reason == "Permission denied") continue;
    make();
    const auto before = std::filesystem::symlink_status(windir_ / "ZUNK.ini").type();
    try {
      zunk::WriteSettings(module1_, files_, 20, 20, 100, 2000);
      // Records the failure without leaving the loop body, so the checks and the clean-up below
      // still run.
      ADD_FAILURE() << "the failure did not reach the caller";
    } catch (const platform::ToolkitError& error) {
      EXPECT_EQ(error.Code(), platform::ErrorCode::PathFileAccessError);
      EXPECT_EQ(std::string(error.what()),
                "Path/File access error: the settings could not be "
                "saved in " +
                    path + ": " + reason);
    }
    EXPECT_EQ(std::filesystem::symlink_status(windir_ / "ZUNK.ini").type(), before);
    // Only a regular file has text to compare; opening the pipe for reading would wait for a
    // writer.
    if (before == std::filesystem::file_type::regular) {
      EXPECT_EQ(ReadFile(windir_ / "ZUNK.ini"), old);
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(windir_.Path()), {}), 1)
        << "a staging file was left";
    EXPECT_EQ(files_.FreeFile(), 1);
    std::filesystem::permissions(windir_ / "ZUNK.ini", std::filesystem::perms::owner_all);
    std::filesystem::remove_all(windir_ / "ZUNK.ini");
  }
}

TEST_F(SettingsFileTest, EmptyWindowsDirectoryMeansTheDrivesRoot) {
  // With no directory the path is just a backslash and the name, which the port maps to drive_ and
  // not to windir_.
  module1_.WinDir.clear();
  EXPECT_EQ(zunk::SettingsPath(module1_), "\\ZUNK.ini");
  zunk::WriteSettings(module1_, files_, 3, 3, 30, 1200);
  EXPECT_EQ(ReadFile(drive_ / "ZUNK.ini"), " 3 \r\n 3 \r\n 30 \r\n 1200 \r\n");
  // Its WinDir is empty from the start, so the reader goes to the same root.
  Module1 read;
  zunk::ReadSettings(read, files_);
  EXPECT_EQ((Values{read.StepX, read.StepY, read.LastSlot, read.BreedTime}),
            (Values{3, 3, 30, 1200}));
}

}  // namespace
