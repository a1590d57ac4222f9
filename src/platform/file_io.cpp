/*
 * Reads whole files and swaps in new ones through POSIX calls. Writes go from writeFileAtomically
 * to replaceFile, which creates a temporary file and renames it over the target through the
 * FileOps it is given. Reads come in two forms: FileOps::read reports trouble in an error code,
 * readRegularFile throws it. Both open first and then check the open descriptor, so the file that
 * was checked is the file that is read. Descriptors close themselves on each way out.
 */
#include "platform/file_io.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "platform/log.h"

namespace lunhui {

namespace fs = std::filesystem;

namespace {

// Must run straight after the failed call, since a later system call may overwrite errno. In a
// return statement the code is built before the Descriptor's destructor closes, so that close
// cannot change it.
std::error_code lastError() { return {errno, std::system_category()}; }

// Closes a descriptor when it goes out of scope.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  // Closes now and reports the error close gives (a delayed write error shows up here).
  std::error_code close() {
    // Forgets the number before closing, so the destructor does not close it a second time; by
    // then it could belong to a file another thread opened.
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0 ? std::error_code{} : lastError();
  }

 private:
  int fd_;
};

// One write may take only part of the text: of 10000 bytes, if 4096 go out, the next turn offers
// the other 5904. An interrupted call is repeated, and empty text succeeds without a write.
std::error_code writeAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return lastError();
    }
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return {};
}

std::error_code writeNewFile(const fs::path& path, std::string_view text, bool sync, unsigned mode) {
  // O_EXCL with O_CREAT never opens an existing file, nor follows a link planted under the name.
  Descriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, static_cast<mode_t>(mode)));
  // Returns before the unlink below, so a file that already had this name is not deleted.
  if (!fd.valid()) return lastError();
  std::error_code ec = writeAll(fd.get(), text);
  if (!ec && sync && ::fsync(fd.get()) != 0) ec = lastError();
  // Closes by hand because the destructor would drop the error. The first error is the one kept,
  // and the name is unlinked after any of them.
  const std::error_code closed = fd.close();
  if (!ec) ec = closed;
  if (ec) ::unlink(path.c_str());
  return ec;
}

}  // namespace

std::error_code FileOps::writeNew(const fs::path& path, std::string_view text, bool sync, unsigned mode) {
  return writeNewFile(path, text, sync, mode);
}

std::error_code FileOps::rename(const fs::path& from, const fs::path& to) {
  return ::rename(from.c_str(), to.c_str()) == 0 ? std::error_code{} : lastError();
}

std::error_code FileOps::remove(const fs::path& path) {
  // Counting a missing file as removed lets a commit that was cut short repeat its removals.
  if (::unlink(path.c_str()) == 0 || errno == ENOENT) return {};
  return lastError();
}

std::error_code FileOps::syncFolder(const fs::path& folder) {
  Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!fd.valid()) return lastError();
  if (::fsync(fd.get()) != 0) return lastError();
  return fd.close();
}

FileRead FileOps::read(const fs::path& path, std::size_t limit) const {
  // Non-blocking, so that opening a pipe does not wait for a writer; regular files ignore it.
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC));
  if (!fd.valid()) {
    if (errno == ENOENT) return {};
    return {std::nullopt, lastError()};  // ELOOP: a symbolic link, which is not followed
  }
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) return {std::nullopt, lastError()};
  if (S_ISDIR(info.st_mode)) return {std::nullopt, std::make_error_code(std::errc::is_a_directory)};
  if (!S_ISREG(info.st_mode)) return {std::nullopt, std::make_error_code(std::errc::invalid_argument)};
  // Refuses early by the reported size; the check in the loop catches a file that grows or reports
  // too little.
  if (static_cast<std::uint64_t>(info.st_size) > limit)
    return {std::nullopt, std::make_error_code(std::errc::file_too_large)};
  std::string text;
  char buffer[8192];
  for (;;) {
    const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      return {std::nullopt, lastError()};
    }
    if (n == 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
    if (text.size() > limit) return {std::nullopt, std::make_error_code(std::errc::file_too_large)};
  }
  return {std::move(text), {}};
}

FileOps& FileOps::real() {
  static FileOps ops;
  return ops;
}

std::optional<std::string> readWholeFile(const fs::path& path) {
  FileRead read = FileOps::real().read(path, kMaxDataFileBytes);
  if (read.error) {
    const std::string why = read.error == std::errc::too_many_symbolic_link_levels
                                ? "is a symbolic link, which is not followed"
                                : "cannot be read: " + read.error.message();
    log::warn(path.string() + " " + why + "; reading it as absent");
  }
  return std::move(read.text);
}

std::optional<std::string> readRegularFile(const fs::path& path, std::size_t maxBytes, Links links) {
  // O_NONBLOCK: opening a pipe must not wait for a writer; it is refused below.
  int flags = O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
  if (links == Links::Refuse) flags |= O_NOFOLLOW;
  Descriptor fd(::open(path.c_str(), flags));
  // Always throws, so the code after a call to it runs only when the check passed.
  auto refuse = [&path](const std::string& why) -> void { throw FileAccessError(path.string() + " " + why); };
  if (!fd.valid()) {
    // Copied at once, because building the messages may change errno.
    const int error = errno;
    if (error == ENOENT) return std::nullopt;
    if (error == ELOOP && links == Links::Refuse) refuse("is a symbolic link, which is not followed");
    refuse("cannot be read: " + std::generic_category().message(error));
  }
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) refuse("cannot be read: " + std::generic_category().message(errno));
  if (!S_ISREG(info.st_mode)) refuse("is not a regular file");
  const std::string limit = "is larger than " + std::to_string(maxBytes) + " bytes";
  if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) refuse(limit);

  std::string text;
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      refuse("cannot be read: " + std::generic_category().message(errno));
    }
    if (got == 0) break;
    // A file that grows while it is read, or that claims a wrong size, stops at the limit.
    if (text.size() + static_cast<std::size_t>(got) > maxBytes) refuse(limit);
    text.append(buffer, static_cast<std::size_t>(got));
  }
  return text;
}

std::error_code replaceFile(FileOps& ops, const fs::path& target, std::string_view text, const fs::path& tempFolder,
                            bool sync, unsigned mode) {
  // Shared by the calls of the whole process, so two threads do not pick the same name: process
  // 4711 makes 4711-0.tmp, then 4711-1.tmp.
  static std::atomic<std::uint64_t> counter{0};
  // A name left by an earlier process of the same id is skipped, not reused.
  std::error_code ec;
  fs::path temp;
  for (int attempt = 0; attempt < 8; ++attempt) {
    temp = tempFolder / (std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1)) + ".tmp");
    ec = ops.writeNew(temp, text, sync, mode);
    // Only a taken name is worth another number; success or another error ends the loop. After
    // eight taken names the caller gets file_exists, with the target untouched.
    if (ec != std::errc::file_exists) break;
  }
  if (ec) return ec;
  ec = ops.rename(temp, target);  // atomic replacement on POSIX file systems
  if (ec) (void)ops.remove(temp);
  return ec;
}

void writeFileAtomically(const fs::path& target, std::string_view text, const fs::path& tempFolder, unsigned mode) {
  if (std::error_code ec = replaceFile(FileOps::real(), target, text, tempFolder, false, mode))
    throw FileWriteError("cannot write " + target.string() + ": " + ec.message(), ec);
}

void makeDataSubfolder(const fs::path& folder) {
  std::error_code ec;
  // symlink_status looks at the name itself, so a dangling link counts as present and goes on to
  // the refusal below.
  if (!fs::exists(fs::symlink_status(folder, ec))) fs::create_directories(folder);
  const fs::file_status status = fs::symlink_status(folder, ec);
  if (fs::is_symlink(status))
    throw FileAccessError(folder.string() +
                          " is a symbolic link; lunhui does not write through links in its data folder (remove it)");
  if (!fs::is_directory(status)) throw FileAccessError(folder.string() + " is not a folder (remove it)");
}

bool isPlainFile(const fs::directory_entry& entry) {
  // A failed status query gives a type that is not regular, so the answer is then false.
  std::error_code ec;
  return fs::is_regular_file(entry.symlink_status(ec));
}

}  // namespace lunhui
