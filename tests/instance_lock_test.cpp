/*
 * Checks where InstanceLock puts its lock file and how two copies find each other there. The
 * fixture gives each test a private runtime folder that exists and a fallback path that does not
 * yet; LockFolders carries both, with an empty string for a folder that is missing. Locks are
 * locals in nested scopes or temporaries, since a lock is let go when its object ends. Cases that
 * need another owner for a file or folder run only as root.
 */
#include "posix/instance_lock.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "tests/temp_folder.h"

namespace {

using platform::posix::InstanceLock;
using platform::posix::LockFolders;
using platform::posix::LockUnavailable;
using zunk::testing::ReadFile;
using zunk::testing::TempFolder;
using zunk::testing::WriteFile;

constexpr char kName[] = "test.lock";
// A user no test runs as.
constexpr uid_t kOtherUser = 54321;

// A private runtime folder and a place for the fallback, both in a folder of the test's own.
class InstanceLockTest : public ::testing::Test {
 protected:
  InstanceLockTest() { MakeRuntime(); }

  // ASSERT_EQ returns from the function around it, which a constructor does not allow, so the
  // folder is made in a void method.
  void MakeRuntime() { ASSERT_EQ(mkdir(runtime_.c_str(), 0700), 0); }

  LockFolders Folders() const { return {runtime_.string(), fallback_.string()}; }
  // chmod sets the bits exactly, while a mode given at creation is cut by the umask. Being void,
  // this can also hold the ASSERT_EQ for lambdas that return LockFolders.
  void ChangeMode(const std::filesystem::path& path, mode_t mode) {
    ASSERT_EQ(chmod(path.c_str(), mode), 0);
  }

  // Must stay above the two paths, which are built from it in order of declaration.
  TempFolder base_;
  std::filesystem::path runtime_ = base_ / "runtime";
  // Not created here: the lock has to make it when it needs it.
  std::filesystem::path fallback_ = base_ / "cache";
};

// flock's locks belong to open files, so even two in one process keep each other out.
TEST_F(InstanceLockTest, OneHoldsItAndTheNextFindsItHeldUntilItGoes) {
  {
    const InstanceLock first(kName, Folders());
    EXPECT_FALSE(first.HeldElsewhere());
    EXPECT_EQ(first.Path(), runtime_ / kName);
    const InstanceLock second(kName, Folders());
    EXPECT_TRUE(second.HeldElsewhere());
    EXPECT_EQ(second.Path(), first.Path());
  }
  EXPECT_FALSE(InstanceLock(kName, Folders()).HeldElsewhere());
}

// A start without a runtime folder (from cron, or a plain ssh session) and one with it find
// each other, whichever comes first.
TEST_F(InstanceLockTest, CopiesWithAndWithoutARuntimeFolderKeepEachOtherOut) {
  const LockFolders without{"", fallback_.string()};
  {
    const InstanceLock with(kName, Folders());
    EXPECT_EQ(with.Path(), runtime_ / kName);
    // This copy knows only the fallback and still finds the lock held, so a copy with both folders
    // must hold a lock in each, though Path() names the runtime one.
    EXPECT_TRUE(InstanceLock(kName, without).HeldElsewhere());
  }
  {
    const InstanceLock first(kName, without);
    EXPECT_EQ(first.Path(), fallback_ / kName);
    // The lock in the runtime folder is free here; the one held in the fallback must be enough.
    EXPECT_TRUE(InstanceLock(kName, Folders()).HeldElsewhere());
  }
  // Each temporary lock goes at the end of its statement, so this one does not keep out the next.
  EXPECT_FALSE(InstanceLock(kName, Folders()).HeldElsewhere());
  EXPECT_FALSE(InstanceLock(kName, without).HeldElsewhere());
}

// Of two copies started together, one that finds the first lock held takes no second one, which
// would keep out the copy that holds the first.
TEST_F(InstanceLockTest, ACopyThatFindsTheFirstLockHeldTakesNoOther) {
  const InstanceLock runtime_only(kName, {runtime_.string(), ""});
  const InstanceLock second(kName, Folders());
  EXPECT_TRUE(second.HeldElsewhere());
  // The second copy is still alive, so a lock it had taken in the fallback would show here as
  // held.
  EXPECT_FALSE(InstanceLock(kName, {"", fallback_.string()}).HeldElsewhere());
}

// What stands under the lock's name is passed over, left as it was; both copies then agree on
// the next name.
TEST_F(InstanceLockTest, ANameTakenByAnythingButALockFileIsPassedOver) {
  const std::filesystem::path lock = runtime_ / kName;
  const std::filesystem::path target = base_ / "target";
  WriteFile(target, "the user's own");
  const struct {
    const char* what;
    std::function<void()> make;
  } cases[] = {
      {"a folder", [&] { std::filesystem::create_directory(lock); }},
      {"a link to a file", [&] { std::filesystem::create_symlink(target, lock); }},
      {"a dangling link", [&] { std::filesystem::create_symlink(base_ / "nothing", lock); }},
      {"another user's file",
       [&] {
         WriteFile(lock, "theirs");
         ASSERT_EQ(chown(lock.c_str(), kOtherUser, kOtherUser), 0);
         // With mode 0600 the owner is all that sets this file apart from one of the user's own.
         ChangeMode(lock, 0600);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Only root may give a file away. The skip goes by the case's name, so both strings must
    // change together.
    if (std::string(c.what) == "another user's file" && geteuid() != 0) continue;
    c.make();
    // symlink_status looks at the link itself; following it would report the target, or nothing
    // for the dangling one.
    const auto before = std::filesystem::symlink_status(lock).type();
    {
      const InstanceLock first(kName, Folders());
      EXPECT_FALSE(first.HeldElsewhere());
      EXPECT_EQ(first.Path(), runtime_ / (std::string(kName) + ".1"));
      EXPECT_TRUE(InstanceLock(kName, Folders()).HeldElsewhere());
    }
    EXPECT_EQ(std::filesystem::symlink_status(lock).type(), before);
    EXPECT_EQ(ReadFile(target), "the user's own");
    // Opening a dangling link to create a file would make its target, so this shows the link was
    // not followed.
    EXPECT_FALSE(std::filesystem::exists(base_ / "nothing"));
    std::filesystem::remove(lock);
  }
}

// Where somebody else could take the lock's name first, it is not taken at all.
TEST_F(InstanceLockTest, ARuntimeFolderNotTheUsersAloneGivesWayToTheFallback) {
  // Looking in is enough to rule a folder out: 0755 lets no other user write, yet it gives way
  // just like 01777.
  const struct {
    const char* what;
    std::function<void()> make;
  } cases[] = {
      {"none", [&] { std::filesystem::remove(runtime_); }},
      {"others may look in it", [&] { ChangeMode(runtime_, 0755); }},
      {"others may write in it", [&] { ChangeMode(runtime_, 01777); }},
      {"another user's", [&] { ASSERT_EQ(chown(runtime_.c_str(), kOtherUser, kOtherUser), 0); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (std::string(c.what) == "another user's" && geteuid() != 0) continue;
    c.make();
    {
      const InstanceLock first(kName, Folders());
      EXPECT_FALSE(first.HeldElsewhere());
      EXPECT_EQ(first.Path(), fallback_ / kName);
      EXPECT_TRUE(InstanceLock(kName, Folders()).HeldElsewhere());
    }
    struct stat made {};
    ASSERT_EQ(stat(fallback_.c_str(), &made), 0);
    // The mask keeps the set-id and sticky bits, so they must be clear as well.
    EXPECT_EQ(made.st_mode & 07777, 0700u);
    EXPECT_FALSE(std::filesystem::exists(runtime_ / kName)) << "locked where others may";
    std::filesystem::remove_all(fallback_);
    // The first case has already removed this folder, which remove_all accepts. It must be gone in
    // the others too, or the mkdir in MakeRuntime fails.
    std::filesystem::remove_all(runtime_);
    MakeRuntime();
  }
}

TEST_F(InstanceLockTest, NoLockAtAllIsRefusedWithTheReason) {
  const struct {
    const char* what;
    // Called only when its case is run, because these functions change the folders on disk and
    // would otherwise disturb each other.
    std::function<LockFolders()> folders;
    std::string message;
  } cases[] = {
      {"no folder at all", [] { return LockFolders{}; },
       "cannot take the single-copy lock: no runtime folder and no home folder"},
      {"a shared runtime folder and no home",
       [&] {
         ChangeMode(runtime_, 01777);
         return LockFolders{runtime_.string(), ""};
       },
       "cannot take the single-copy lock in " + runtime_.string() +
           ": others may use it, and no home folder"},
      {"a fallback others may write in",
       [&] {
         std::filesystem::create_directory(fallback_);
         ChangeMode(fallback_, 0777);
         return LockFolders{"", fallback_.string()};
       },
       "cannot take the single-copy lock in " + fallback_.string() + ": others may use it"},
      {"a fallback below a file",
       [&] {
         // A plain file in the middle of the path makes the system answer ENOTDIR, whose text ends
         // the message.
         WriteFile(base_ / "file", "");
         return LockFolders{"", (base_ / "file" / "cache").string()};
       },
       "cannot take the single-copy lock in " + (base_ / "file" / "cache").string() +
           ": Not a directory"},
      {"every name taken",
       [&] {
         std::filesystem::create_directory(runtime_ / kName);
         // Takes test.lock.1 to test.lock.9 besides test.lock: after these ten names the lock must
         // give up.
         for (int n = 1; n < 10; ++n) {
           std::filesystem::path name = runtime_ / kName;
           name += '.';
           name += std::to_string(n);
           std::filesystem::create_directory(name);
         }
         return Folders();
       },
       "cannot take the single-copy lock in " + runtime_.string() +
           ": test.lock and the names after it are taken"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      const InstanceLock lock(kName, c.folders());
      ADD_FAILURE() << "a lock was had at " << lock.Path();
    } catch (const LockUnavailable& error) {
      EXPECT_EQ(error.what(), c.message);
    }
    // Undoes the 01777 of the second case; the last one needs a private folder, or it would be
    // refused for its mode and not for its names.
    ChangeMode(runtime_, 0700);
  }
}

}  // namespace
