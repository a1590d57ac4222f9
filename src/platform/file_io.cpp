#include "platform/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/log.h"

namespace lunhui {

namespace fs = std::filesystem;

namespace {

// Closes the descriptor when it goes out of scope.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  // Closes now and reports whether the close succeeded (a write may fail only there).
  bool close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

[[noreturn]] void refuse(const fs::path& path, const std::string& why) {
  throw FileAccessError(path.string() + " " + why);
}

std::string errorText(int error) { return std::generic_category().message(error); }

}  // namespace

std::optional<std::string> readRegularFile(const fs::path& path, std::size_t maxBytes, Links links) {
  // O_NONBLOCK: opening a pipe must not wait for a writer; it is refused below.
  int flags = O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
  if (links == Links::Refuse) flags |= O_NOFOLLOW;
  Descriptor fd(::open(path.c_str(), flags));
  if (fd.get() < 0) {
    const int error = errno;
    if (error == ENOENT) return std::nullopt;
    if (error == ELOOP && links == Links::Refuse) refuse(path, "is a symbolic link, which is not followed");
    refuse(path, "cannot be read: " + errorText(error));
  }
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) refuse(path, "cannot be read: " + errorText(errno));
  if (!S_ISREG(info.st_mode)) refuse(path, "is not a regular file");
  const std::string limit = "is larger than " + std::to_string(maxBytes) + " bytes";
  if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) refuse(path, limit);

  std::string text;
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      refuse(path, "cannot be read: " + errorText(errno));
    }
    if (got == 0) break;
    // A file that grows while it is read, or that claims a wrong size, stops at the limit.
    if (text.size() + static_cast<std::size_t>(got) > maxBytes) refuse(path, limit);
    text.append(buffer, static_cast<std::size_t>(got));
  }
  return text;
}

std::optional<std::string> readWholeFile(const fs::path& path) {
  try {
    return readRegularFile(path, kMaxDataFileBytes, Links::Refuse);
  } catch (const FileAccessError& e) {
    log::warn(std::string(e.what()) + "; reading it as absent");
    return std::nullopt;
  }
}

void writeFileAtomically(const fs::path& target, std::string_view text, const fs::path& tempFolder, unsigned mode) {
  static std::atomic<std::uint64_t> counter{0};
  const fs::path temp = tempFolder / (std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1)) + ".tmp");
  auto fail = [&](int error) {
    ::unlink(temp.c_str());
    throw std::runtime_error("cannot write " + target.string() + ": " + errorText(error));
  };
  // O_EXCL with O_CREAT never opens an existing file, nor follows a link planted under the name.
  Descriptor fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, static_cast<mode_t>(mode)));
  if (fd.get() < 0) throw std::runtime_error("cannot write " + target.string() + ": " + errorText(errno));
  std::size_t written = 0;
  while (written < text.size()) {
    const ssize_t n = ::write(fd.get(), text.data() + written, text.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      fail(errno);
    }
    written += static_cast<std::size_t>(n);
  }
  if (!fd.close()) fail(errno);
  if (::rename(temp.c_str(), target.c_str()) != 0) fail(errno);  // atomic replacement on POSIX file systems
}

void makeDataSubfolder(const fs::path& folder) {
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(folder, ec))) fs::create_directories(folder);
  const fs::file_status status = fs::symlink_status(folder, ec);
  if (fs::is_symlink(status))
    refuse(folder, "is a symbolic link; lunhui does not write through links in its data folder (remove it)");
  if (!fs::is_directory(status)) refuse(folder, "is not a folder (remove it)");
}

bool isPlainFile(const fs::directory_entry& entry) {
  std::error_code ec;
  return fs::is_regular_file(entry.symlink_status(ec));
}

}  // namespace lunhui
