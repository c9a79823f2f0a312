#include "posix/host_paths.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "posix/user_folders.h"

namespace {

using platform::posix::HostPathOf;

// The folders a port hands out stay as they are, backslashes and all; only what the program
// added after them turns into host folders.
TEST(HostPaths, KeepTheHandedFoldersAndMapWhatTheProgramAdded) {
  const std::string config = "/x/my\\cfg/zunk";
  const std::string program = "/opt/a\\b";
  const struct {
    std::string windows;
    std::filesystem::path host;
  } cases[] = {
      {config + "\\ZUNK.ini", "/x/my\\cfg/zunk/ZUNK.ini"},
      {program + "\\pon.wav", "/opt/a\\b/pon.wav"},
      {config + "\\sub\\x.txt", "/x/my\\cfg/zunk/sub/x.txt"},
      {config, config},
      // Not inside a handed folder, only sharing the start of its name: a host path already.
      {"/x/my\\cfg/zunk2\\ZUNK.ini", "/x/my\\cfg/zunk2\\ZUNK.ini"},
      {"\\ZUNK.ini", "/drive/ZUNK.ini"},
      {"\\sub\\x.txt", "/drive/sub/x.txt"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HostPathOf(c.windows, {config, program}, "/drive"), c.host) << c.windows;
  }
  // A folder inside another handed folder is kept whole.
  EXPECT_EQ(HostPathOf("/a\\b\\c", {"/a", "/a\\b"}), "/a\\b/c");
  // A folder that was not found matches nothing.
  EXPECT_EQ(HostPathOf("\\ZUNK.ini", {""}, "/drive"), "/drive/ZUNK.ini");
}

TEST(HostPaths, WithoutADriveRootThePathFromTheRootNamesNothing) {
  EXPECT_EQ(HostPathOf("\\ZUNK.ini", {""}), std::filesystem::path());
  EXPECT_EQ(HostPathOf("\\pon.wav", {"/config/zunk", ""}), std::filesystem::path());
}

// Sets the variables for the test (none: unset) and puts them back afterwards.
class UserFoldersTest : public ::testing::Test {
 protected:
  using Value = std::optional<std::string>;

  void Set(const std::map<std::string, Value>& variables) {
    for (const auto& [name, value] : variables) {
      const char* old = std::getenv(name.c_str());
      saved_.try_emplace(name, old == nullptr ? Value() : Value(old));
      Put(name, value);
    }
  }
  ~UserFoldersTest() override {
    for (const auto& [name, value] : saved_) Put(name, value);
  }

 private:
  static void Put(const std::string& name, const Value& value) {
    if (value) {
      setenv(name.c_str(), value->c_str(), 1);
    } else {
      unsetenv(name.c_str());
    }
  }

  std::map<std::string, Value> saved_;
};

std::string UserDatabaseHome() {
  const passwd* entry = getpwuid(getuid());
  return entry == nullptr ? std::string() : entry->pw_dir;
}

// The XDG rules: a relative folder is ignored, and with no absolute one there is none.
TEST_F(UserFoldersTest, FollowTheXdgRules) {
  const std::string database = UserDatabaseHome();
  const struct {
    std::optional<std::string> home, config;
    std::string expected;
  } cases[] = {
      {"/h", "/c\\d", "/c\\d/zunk"},
      {"/h", "relative", "/h/.config/zunk"},
      {"/home\\alice", std::nullopt, "/home\\alice/.config/zunk"},
      {"/h", "", "/h/.config/zunk"},
      {"relhome", std::nullopt, ""},
      {"relhome", "relative", ""},
      {"", std::nullopt, database.empty() ? "" : database + "/.config/zunk"},
      {std::nullopt, std::nullopt, database.empty() ? "" : database + "/.config/zunk"},
  };
  for (const auto& c : cases) {
    Set({{"HOME", c.home}, {"XDG_CONFIG_HOME", c.config}});
    EXPECT_EQ(platform::posix::ConfigFolder("zunk"), c.expected)
        << "HOME=" << c.home.value_or("(unset)")
        << " XDG_CONFIG_HOME=" << c.config.value_or("(unset)");
  }
  Set({{"HOME", "/h"}, {"XDG_CACHE_HOME", "cache"}, {"XDG_RUNTIME_DIR", "run"}});
  EXPECT_EQ(platform::posix::CacheFolder(), "/h/.cache");
  EXPECT_EQ(platform::posix::RuntimeFolder(), "");
}

}  // namespace
