#include "platform/data_folder_lock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <system_error>

#include <fmt/format.h>

#include "platform/file_io.h"
#include "platform/log.h"

namespace lunhui {

namespace fs = std::filesystem;

namespace {

std::string reason(int error) { return std::error_code(error, std::system_category()).message(); }

// The refusals of a folder that cannot be written: a read-only mount, no permission, no room.
bool isWriteRefusal(int error) {
  return error == EROFS || error == EACCES || error == EPERM || error == ENOSPC || error == EDQUOT;
}

// The holder's process id as it wrote it, for the message; empty when unreadable.
std::string holderOf(const fs::path& file) {
  try {
    std::optional<std::string> text = readRegularFile(file, 64, Links::Refuse);
    if (!text) return "";
    while (!text->empty() && (text->back() == '\n' || text->back() == ' ')) text->pop_back();
    return *text;
  } catch (const FileAccessError&) {
    return "";
  }
}

// The lock file records who holds it, for the message another process shows.
void recordHolder(int fd) {
  if (::ftruncate(fd, 0) != 0) return;
  const std::string pid = std::to_string(::getpid()) + "\n";
  if (::pwrite(fd, pid.data(), pid.size(), 0) < 0) return;  // the lock holds without the note
}

}  // namespace

DataFolderLock::DataFolderLock(const fs::path& dataFolder) {
  std::error_code ec;
  fs::create_directories(dataFolder, ec);
  const fs::path file = fileOf(dataFolder);
  int refusal = 0;  // why the folder cannot be written, once known
  try {
    makeDataSubfolder(dataFolder / kFolder);
  } catch (const fs::filesystem_error& e) {
    if (!isWriteRefusal(e.code().value()))
      throw FileAccessError(fmt::format("cannot make the lock folder {}: {}", (dataFolder / kFolder).string(),
                                        e.code().message()));
    refusal = e.code().value();
  }
  fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
  // A folder that cannot be written (a read-only mount, a full quota of files) still plays, its
  // saves held in memory: its existing lock file locks as well when opened for reading.
  const bool writable = fd_ >= 0;
  if (!writable && (isWriteRefusal(errno) || (refusal != 0 && errno == ENOENT))) {
    if (refusal == 0) refusal = errno;
    fd_ = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd_ < 0 && errno == ENOENT) {
      // Nothing to lock: the game plays unguarded rather than not at all.
      log::warn(fmt::format("the data folder {} cannot hold a lock file ({}); a second game on it is not kept out",
                            dataFolder.string(), reason(refusal)));
      return;
    }
  }
  if (fd_ < 0)
    throw FileAccessError(fmt::format("cannot open the lock file {}: {}", file.string(), reason(errno)));
  int result;
  do {
    result = ::flock(fd_, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  if (result == 0) {
    if (writable) recordHolder(fd_);
    return;
  }
  const int error = errno;
  ::close(fd_);
  fd_ = -1;
  if (error != EWOULDBLOCK)
    throw FileAccessError(fmt::format("cannot lock the data folder {}: {}", dataFolder.string(), reason(error)));
  const std::string holder = holderOf(file);
  throw DataFolderBusy(fmt::format("the data folder {} is in use by a running game{}", dataFolder.string(),
                                   holder.empty() ? "" : " (process " + holder + ")"));
}

DataFolderLock::~DataFolderLock() {
  if (fd_ >= 0) ::close(fd_);  // closing the only descriptor lets go of the lock
}

}  // namespace lunhui
