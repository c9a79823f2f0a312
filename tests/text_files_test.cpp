/*
 * Checks reading and writing numbers in text files by file number, on a real folder reached
 * through an in-memory port. A file is opened under a number, Input or Print works on that number,
 * and Close gives it back. Reading takes one field after another and raises an error at the end;
 * writing is held until Close, which is where a bad output path is reported. ReadAll turns a run
 * of reads into a list in which a failed read is an empty entry, so a table row states values and
 * failures together.
 */
#include "toolkit/text_files.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "memory/memory_port.h"
#include "tests/temp_folder.h"
#include "toolkit/error.h"

namespace {

using platform::ErrorCode;
using platform::FileMode;
using platform::ToolkitError;
using zunk::testing::ReadFile;
using zunk::testing::TempFolder;
using zunk::testing::WriteFile;

class TextFilesTest : public ::testing::Test {
 protected:
  // Joins with a backslash, so the port has to turn the result into a host path; folder_ / name
  // gives the host's own form for the direct checks.
  std::string Path(const std::string& name) const { return folder_.Path().string() + "\\" + name; }

  TempFolder folder_;
  platform::memory::MemoryPort port_{{.windows_directory = folder_.Path()}};
  platform::TextFiles files_{port_};
};

// Reads numbers until the first failure; an entry is the value read or, for a failed read, none.
std::vector<std::optional<std::int32_t>> ReadAll(platform::TextFiles& files, std::int16_t number,
                                                 int reads) {
  std::vector<std::optional<std::int32_t>> values;
  for (int k = 0; k < reads; ++k) {
    // A value that no row expects, so a read that stores something and then fails is caught.
    std::int32_t value = -777;
    try {
      files.Input(number, value);
      values.emplace_back(value);
    } catch (const ToolkitError&) {
      EXPECT_EQ(value, -777) << "a failed read changed its variable";
      values.emplace_back(std::nullopt);
    }
  }
  return values;
}

TEST_F(TextFilesTest, InputReadsNumbersBetweenBlanksCommasAndLineEnds) {
  using Values = std::vector<std::optional<std::int32_t>>;
  // A half goes to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -0.5 gives 0. An empty field
  // between commas and a word without digits read as 0, and 12abc stops at 12. 99999999999 does
  // not fit 32 bits and fails, yet the read still moves past it, so 6 follows.
  const struct {
    const char* text;
    Values values;
  } cases[] = {
      {" 20 \r\n 20 \r\n 100 \r\n 2000 \r\n", {20, 20, 100, 2000, std::nullopt}},
      {"5,7,9\r\n", {5, 7, 9, std::nullopt}},
      {"  -3  ,  4\n\n\n12", {-3, 4, 12, std::nullopt}},
      {"5,,7", {5, 0, 7, std::nullopt}},
      {"abc 12abc +8", {0, 12, 8, std::nullopt}},
      {"2.5 3.5 -0.5 1e3", {2, 4, 0, 1000, std::nullopt}},
      {"99999999999 6", {std::nullopt, 6, std::nullopt}},
      {"", {std::nullopt, std::nullopt}},
      {"\r\n  \r\n", {std::nullopt}},
  };
  for (const auto& c : cases) {
    WriteFile(folder_ / "numbers.txt", c.text);
    files_.Open(Path("numbers.txt"), FileMode::Input, 1);
    EXPECT_EQ(ReadAll(files_, 1, static_cast<int>(c.values.size())), c.values) << c.text;
    files_.Close(1);
  }
}

TEST_F(TextFilesTest, PrintWritesASignPlaceTheNumberABlankAndCrLf) {
  files_.Open(Path("out.txt"), FileMode::Output, 3);
  for (const std::int32_t value : {20, 0, -5, 2147483647}) files_.Print(3, value);
  files_.Close(3);
  EXPECT_EQ(ReadFile(folder_ / "out.txt"), " 20 \r\n 0 \r\n-5 \r\n 2147483647 \r\n");
}

TEST_F(TextFilesTest, FileNumbersAndErrors) {
  EXPECT_EQ(files_.FreeFile(), 1);
  WriteFile(folder_ / "a.txt", "1");
  files_.Open(Path("a.txt"), FileMode::Input, 1);
  EXPECT_EQ(files_.FreeFile(), 2);

  auto error_of = [](auto&& operation) {
    try {
      operation();
    } catch (const ToolkitError& error) {
      return std::optional(error.Code());
    }
    return std::optional<ErrorCode>();
  };
  std::int32_t value = 0;
  EXPECT_EQ(error_of([&] { files_.Open(Path("a.txt"), FileMode::Input, 1); }),
            ErrorCode::FileAlreadyOpen);
  EXPECT_EQ(error_of([&] { files_.Open(Path("missing.txt"), FileMode::Input, 2); }),
            ErrorCode::FileNotFound);
  // Opening for output succeeds even where the folder is missing. The error comes at the close,
  // which gives up number 2 all the same, so the read after it finds no such file.
  files_.Open(Path("no\\such\\dir.txt"), FileMode::Output, 2);
  EXPECT_EQ(error_of([&] { files_.Close(2); }), ErrorCode::PathFileAccessError);
  EXPECT_EQ(error_of([&] { files_.Input(2, value); }), ErrorCode::BadFileNameOrNumber);
  EXPECT_EQ(error_of([&] { files_.Print(1, 5); }), ErrorCode::BadFileNameOrNumber);
  EXPECT_EQ(error_of([&] { files_.Close(9); }), std::nullopt);
  files_.Close(1);
  EXPECT_EQ(files_.FreeFile(), 1);
}

TEST_F(TextFilesTest, OutputReachesTheFileWholeAtTheClose) {
  WriteFile(folder_ / "out.txt", "old");
  files_.Open(Path("out.txt"), FileMode::Output, 1);
  files_.Print(1, 4);
  EXPECT_EQ(ReadFile(folder_ / "out.txt"), "old") << "the file changed before the close";
  files_.Print(1, -5);
  files_.Close(1);
  EXPECT_EQ(ReadFile(folder_ / "out.txt"), " 4 \r\n-5 \r\n");

  // A close that cannot replace the file names it as the host does, and the reason, and leaves
  // it alone.
  std::filesystem::create_directories(folder_ / "folder" / "inside");
  files_.Open(Path("folder"), FileMode::Output, 1);
  files_.Print(1, 4);
  try {
    files_.Close(1);
    FAIL() << "the failed close reached nobody";
  } catch (const ToolkitError& error) {
    EXPECT_EQ(error.Code(), ErrorCode::PathFileAccessError);
    // The detail shows the host's path, not the backslash path passed to Open.
    EXPECT_EQ(error.Detail(), (folder_ / "folder").string() + ": not a file");
  }
  EXPECT_TRUE(std::filesystem::exists(folder_ / "folder" / "inside"));
  EXPECT_EQ(files_.FreeFile(), 1) << "the failed close kept its number";
}

// The reads take what they need and no more: four fields at the start of a file of 4 GiB come
// back at once, and a field longer than any number is read past without being kept.
TEST_F(TextFilesTest, InputReadsAsItGoesThroughHugeFiles) {
  // The 5000 sevens overflow and fail, but the next read starts after them and finds 4. All this
  // text takes 5018 bytes and so lies within the first 8 KiB, the part the reads look at.
  WriteFile(folder_ / "huge.txt", " 1 \r\n 2 \r\n" + std::string(5000, '7') + " \r\n 4 \r\n");
  // The added length reads as zero bytes. The cast comes before the shift because 4 << 30 does not
  // fit a 32-bit int.
  std::filesystem::resize_file(folder_ / "huge.txt", std::uintmax_t{4} << 30);
  files_.Open(Path("huge.txt"), FileMode::Input, 1);
  EXPECT_EQ(ReadAll(files_, 1, 4),
            (std::vector<std::optional<std::int32_t>>{1, 2, std::nullopt, 4}));
  files_.Close(1);
}

// The reads look at the first 8 KiB of a file alone, as if it ended there, so that no file,
// however large or however long its field, costs a start more than that.
TEST_F(TextFilesTest, InputLooksAtTheFirst8KiBAlone) {
  using Values = std::vector<std::optional<std::int32_t>>;
  constexpr std::size_t kLookedAt = 8192;
  // The first text has 8190 blanks, so only the 1 and 2 of 123 lie within the 8192 bytes and the
  // read gives 12. In the last, 163840 sevens fill the whole view: the first read fails on the
  // overflow, the second on the end, and the 5 is never seen.
  const struct {
    const char* what;
    std::string text;
    Values values;
  } cases[] = {
      {"a number across the bound", std::string(kLookedAt - 2, ' ') + "123 5", {12, std::nullopt}},
      {"a number past the bound", " 1 " + std::string(kLookedAt, ' ') + " 2 ", {1, std::nullopt}},
      {"a field longer than the bound",
       std::string(20 * kLookedAt, '7') + " 5 \r\n",
       {std::nullopt, std::nullopt}},
  };
  for (const auto& c : cases) {
    WriteFile(folder_ / "long.txt", c.text);
    files_.Open(Path("long.txt"), FileMode::Input, 1);
    EXPECT_EQ(ReadAll(files_, 1, static_cast<int>(c.values.size())), c.values) << c.what;
    files_.Close(1);
  }
}

}  // namespace
