#pragma once
// The one game on a data folder. Two games on one folder overwrite each other's keys, and a
// backup restored under a running game is overwritten by its next write; so a host holds an
// advisory lock (flock) on a file of the folder for its whole run, and `backups restore` holds
// it while it writes. The system lets go of it when the process ends, however it ends, so a
// crash leaves no stale lock behind. The file lies in a hidden sub-folder: the folder's plain
// files are save keys, and a restore replaces keys.
#include <filesystem>
#include <stdexcept>
#include <string>

namespace lunhui {

// Another holder has the lock; the message names the folder and, when known, its process.
class DataFolderBusy : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class DataFolderLock {
 public:
  static constexpr const char* kFolder = ".lock";
  static constexpr const char* kFile = "holder";

  // Takes the lock of dataFolder (made if missing) without waiting. Throws DataFolderBusy when
  // it is held, by this process or another; FileAccessError when the lock file cannot be made
  // or locked (a link planted in its place, something that is not a folder in the way).
  // A folder that cannot be written but holds the lock file of an earlier run is locked through
  // it, read-only: the game plays on with its saves in memory. One that cannot be written and
  // holds none (or cannot be made at all) is not locked, with a warning: the game plays on
  // rather than not at all.
  explicit DataFolderLock(const std::filesystem::path& dataFolder);
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  // Whether the lock is held (not, when the folder could hold no lock file).
  bool held() const { return fd_ >= 0; }

  static std::filesystem::path fileOf(const std::filesystem::path& dataFolder) {
    return dataFolder / kFolder / kFile;
  }

 private:
  int fd_ = -1;
};

}  // namespace lunhui
