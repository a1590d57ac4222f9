#include "platform/file_io.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lunhui {

namespace fs = std::filesystem;

namespace {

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
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0 ? std::error_code{} : lastError();
  }

 private:
  int fd_;
};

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

std::error_code writeNewFile(const fs::path& path, std::string_view text, bool sync) {
  Descriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
  if (!fd.valid()) return lastError();
  std::error_code ec = writeAll(fd.get(), text);
  if (!ec && sync && ::fsync(fd.get()) != 0) ec = lastError();
  const std::error_code closed = fd.close();
  if (!ec) ec = closed;
  if (ec) ::unlink(path.c_str());
  return ec;
}

}  // namespace

std::error_code FileOps::writeNew(const fs::path& path, std::string_view text, bool sync) {
  return writeNewFile(path, text, sync);
}

std::error_code FileOps::rename(const fs::path& from, const fs::path& to) {
  return ::rename(from.c_str(), to.c_str()) == 0 ? std::error_code{} : lastError();
}

std::error_code FileOps::remove(const fs::path& path) {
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
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (!fd.valid()) {
    if (errno == ENOENT) return {};
    return {std::nullopt, lastError()};
  }
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) return {std::nullopt, lastError()};
  if (S_ISDIR(info.st_mode)) return {std::nullopt, std::make_error_code(std::errc::is_a_directory)};
  if (!S_ISREG(info.st_mode)) return {std::nullopt, std::make_error_code(std::errc::invalid_argument)};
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

std::optional<std::string> readWholeFile(const fs::path& path) { return FileOps::real().read(path).text; }

std::error_code replaceFile(FileOps& ops, const fs::path& target, std::string_view text, const fs::path& tempFolder,
                            bool sync) {
  static std::atomic<std::uint64_t> counter{0};
  // A name left by an earlier process of the same id is skipped, not reused.
  std::error_code ec;
  fs::path temp;
  for (int attempt = 0; attempt < 8; ++attempt) {
    temp = tempFolder / (std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1)) + ".tmp");
    ec = ops.writeNew(temp, text, sync);
    if (ec != std::errc::file_exists) break;
  }
  if (ec) return ec;
  ec = ops.rename(temp, target);  // atomic replacement on POSIX file systems
  if (ec) (void)ops.remove(temp);
  return ec;
}

void writeFileAtomically(const fs::path& target, std::string_view text, const fs::path& tempFolder) {
  if (std::error_code ec = replaceFile(FileOps::real(), target, text, tempFolder, false))
    throw FileWriteError("cannot write " + target.string() + ": " + ec.message(), ec);
}

}  // namespace lunhui
