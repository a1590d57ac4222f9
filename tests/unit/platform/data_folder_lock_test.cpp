// The data folder's lock: one holder at a time, in this process or another; let go of when
// its holder ends, a crashed process included; and no save key of its own.
#include "platform/data_folder_lock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_io.h"
#include "platform/log.h"
#include "platform/save_store.h"
#include "support/other_user.h"
#include "support/temp_dir.h"

namespace lunhui {
namespace {

namespace fs = std::filesystem;

TEST(DataFolderLock, ASecondHolderIsRefusedUntilTheFirstLetsGo) {
  TempDir dir;
  std::optional<DataFolderLock> first(std::in_place, dir.path());
  try {
    DataFolderLock second(dir.path());
    ADD_FAILURE() << "a second lock was taken";
  } catch (const DataFolderBusy& e) {
    const std::string said = e.what();
    EXPECT_NE(said.find(dir.path().string()), std::string::npos) << said;
    EXPECT_NE(said.find("process " + std::to_string(::getpid())), std::string::npos) << said;
  }
  first.reset();
  EXPECT_NO_THROW(DataFolderLock again(dir.path()));
}

TEST(DataFolderLock, AFolderThatDoesNotExistYetIsMadeAndTheLockIsNoSaveKey) {
  TempDir dir;
  const fs::path folder = dir.path() / "new" / "saves";
  DataFolderLock lock(folder);
  EXPECT_TRUE(fs::is_regular_file(DataFolderLock::fileOf(folder)));
  FileSaveStore store(folder);
  store.writeInt("battleCount", 3);
  EXPECT_EQ(store.snapshot().size(), 1u) << "the lock stays out of the keys, so a restore never replaces it";
}

TEST(DataFolderLock, ALinkPlantedAsTheLockFolderIsRefused) {
  TempDir dir;
  TempDir elsewhere;
  fs::create_directory_symlink(elsewhere.path(), dir.path() / DataFolderLock::kFolder);
  EXPECT_THROW(DataFolderLock lock(dir.path()), FileAccessError);
  EXPECT_FALSE(fs::exists(elsewhere.path() / DataFolderLock::kFile));
}

const auto kReadOnly = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read | fs::perms::group_exec |
                      fs::perms::others_read | fs::perms::others_exec;

// A folder this user cannot write (a read-only mount, another user's folder) still plays on, its
// saves held in memory: its lock file, made on an earlier run, locks when opened for reading,
// and still keeps a second game out. Run by a user for whom the permissions count (root's
// writes ignore them).
TEST(DataFolderLock, AFolderThatCannotBeWrittenIsLockedThroughItsExistingLockFile) {
  TempDir dir;
  { DataFolderLock earlierRun(dir.path()); }
  for (const fs::path& folder : {dir.path(), dir.path() / DataFolderLock::kFolder}) fs::permissions(folder, kReadOnly);
  fs::permissions(DataFolderLock::fileOf(dir.path()), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const int code = exitCodeAsOtherUser([&] {
    try {
      DataFolderLock lock(dir.path());
      if (!lock.held()) return 3;
      try {
        DataFolderLock second(dir.path());
        return 2;
      } catch (const DataFolderBusy&) {
        return 0;
      }
    } catch (...) {
      return 1;
    }
  });
  for (const fs::path& folder : {dir.path(), dir.path() / DataFolderLock::kFolder})
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
  EXPECT_EQ(code, 0) << "1: the lock was refused; 2: a second lock was taken; 3: not held; 126: no other user";
}

// With no lock file and no way to make one, the game plays unguarded rather than not at all:
// the lock is skipped with a warning, and nothing is made in the folder.
TEST(DataFolderLock, AFolderThatCannotHoldALockFileIsPlayedUnlockedWithAWarning) {
  TempDir dir;
  fs::permissions(dir.path(), kReadOnly);
  for (const fs::path& folder : {dir.path(), dir.path() / "not yet made"}) {
    const int code = exitCodeAsOtherUser([&] {
      log::LogCapture capture;
      try {
        DataFolderLock lock(folder);
        if (lock.held()) return 2;
        const std::vector<std::string> warnings = capture.warnings();
        const bool said = warnings.size() == 1 && warnings[0].find(folder.string()) != std::string::npos &&
                          warnings[0].find("cannot hold a lock file") != std::string::npos;
        return said ? 0 : 3;
      } catch (...) {
        return 1;
      }
    });
    EXPECT_EQ(code, 0) << folder << " 1: refused; 2: held; 3: no warning naming the folder; 126: no other user";
    EXPECT_FALSE(fs::exists(DataFolderLock::fileOf(folder)));
  }
  fs::permissions(dir.path(), fs::perms::owner_all, fs::perm_options::add);
}

// Something that is not a folder in the way is no folder that cannot be written: refused.
TEST(DataFolderLock, AFileInPlaceOfTheLockFolderIsRefused) {
  TempDir dir;
  { std::ofstream(dir.path() / DataFolderLock::kFolder) << "not a folder"; }
  EXPECT_THROW(DataFolderLock lock(dir.path()), FileAccessError);
}

// A process that takes the lock and dies without running a destructor: the system lets go of
// the lock with it.
TEST(DataFolderLock, AnotherProcessHoldsItUntilItDiesHoweverItDies) {
  TempDir dir;
  int toParent[2], toChild[2];
  ASSERT_EQ(::pipe(toParent), 0);
  ASSERT_EQ(::pipe(toChild), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    char go = 0;
    try {
      new DataFolderLock(dir.path());  // never released by the program itself
      go = 'L';
    } catch (...) {
      go = 'X';
    }
    if (::write(toParent[1], &go, 1) != 1) ::_exit(2);
    if (::read(toChild[0], &go, 1) != 1) ::_exit(3);
    ::_exit(0);
  }
  char state = 0;
  ASSERT_EQ(::read(toParent[0], &state, 1), 1);
  ASSERT_EQ(state, 'L');
  try {
    DataFolderLock mine(dir.path());
    ADD_FAILURE() << "taken while another process holds it";
  } catch (const DataFolderBusy& e) {
    EXPECT_NE(std::string(e.what()).find("process " + std::to_string(child)), std::string::npos) << e.what();
  }
  const char go = 'G';
  ASSERT_EQ(::write(toChild[1], &go, 1), 1);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  for (int fd : {toParent[0], toParent[1], toChild[0], toChild[1]}) ::close(fd);
  EXPECT_NO_THROW(DataFolderLock mine(dir.path()));
}

}  // namespace
}  // namespace lunhui
