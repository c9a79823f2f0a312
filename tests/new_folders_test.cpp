/*
 * Checks that ReplaceFileMakingFolders makes missing folders on the way to a file, and that a
 * failed write leaves none of them. The failures come from paths built right up to the system's
 * length limit.
 */
#include "posix/new_folders.h"

#include <gtest/gtest.h>
#include <limits.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "tests/temp_folder.h"
#include "toolkit/error.h"

namespace {

using zunk::testing::TempFolder;

// Folders below root, each of 200 characters, as deep as PATH_MAX lets a folder be.
std::filesystem::path DeepestFolder(const std::filesystem::path& root) {
  // Each step adds a slash and 200 letters and stops while the path is still under PATH_MAX, so
  // another 201 characters reach the limit.
  std::filesystem::path folder = root;
  while (folder.native().size() + 201 < PATH_MAX) folder /= std::string(200, 'd');
  return folder;
}

TEST(ReplaceFileMakingFolders, MakesTheMissingFoldersForTheUserAlone) {
  const TempFolder root;
  std::filesystem::create_directory(root / "there");
  const std::filesystem::path file = root.Path() / "there" / "new" / "newer" / "ZUNK.ini";
  platform::posix::ReplaceFileMakingFolders(file, " 1 \r\n");
  EXPECT_EQ(zunk::testing::ReadFile(file), " 1 \r\n");
  for (const auto& folder : {file.parent_path(), file.parent_path().parent_path()}) {
    struct stat found {};
    ASSERT_EQ(stat(folder.c_str(), &found), 0);
    EXPECT_EQ(found.st_mode & 07777, 0700u) << folder;
  }
}

// A write that fails takes away the folders it made, and only those.
TEST(ReplaceFileMakingFolders, AFailedWriteLeavesNoFolderItMade) {
  const TempFolder root;
  const struct {
    const char* what;
    std::string below_deepest;
  } cases[] = {
      {"the file's path is longer than PATH_MAX", std::string(250, 'f')},
      {"a folder's path is longer than PATH_MAX", std::string(200, 'd') + "/ZUNK.ini"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::create_directory(root / "kept");
    const std::filesystem::path file = DeepestFolder(root / "kept") / c.below_deepest;
    try {
      platform::posix::ReplaceFileMakingFolders(file, " 1 \r\n");
      ADD_FAILURE() << "the write did not fail";
    } catch (const platform::ToolkitError& error) {
      EXPECT_EQ(error.Detail(), "File name too long");
    }
    // The folder called kept was there before the write, so it must survive, but empty.
    EXPECT_TRUE(std::filesystem::is_empty(root / "kept")) << "a folder it made was left";
  }
}

}  // namespace
