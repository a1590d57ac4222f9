// The data folder's lock: one holder at a time, in this process or another; let go of when
// its holder ends, a crashed process included; and no save key of its own.
#include "platform/data_folder_lock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "platform/file_io.h"
#include "platform/save_store.h"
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
