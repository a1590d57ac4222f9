#pragma once
// Whole-file reads and atomic whole-file writes, shared by the save store, the data-folder files,
// the web host's session token and the game data loader. The save store goes through FileOps,
// one object of small steps that each can fail on its own, so that a test can make any one of
// them fail. Nothing here follows a symbolic link in the data folder: a link there could point
// the game's writes, or a listing, anywhere.
#include <cstddef>
#include <filesystem>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace lunhui {

// The outcome of reading a whole file: its bytes, or why there are none. A file that does not
// exist has neither text nor error.
struct FileRead {
  std::optional<std::string> text;
  std::error_code error;
};

// A file or folder that is there but may not be used: a link, not a regular file, too large,
// unreadable. The message names the path and the cause.
class FileAccessError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class Links { Follow, Refuse };

// The largest file of the data folder that is read (a save key or a save text: a few KB).
inline constexpr std::size_t kMaxDataFileBytes = 16 * 1024 * 1024;

// The bytes of a regular file of at most maxBytes, or nothing when there is no such file.
// Throws FileAccessError when it is a symbolic link (with Links::Refuse), not a regular file
// (a folder, /dev/zero, a pipe), larger than maxBytes or unreadable. Reads no more than
// maxBytes + 1 bytes, whatever the file claims.
std::optional<std::string> readRegularFile(const std::filesystem::path& path, std::size_t maxBytes, Links links);

// The primitive file operations. Every one reports its failure as an error code and never
// throws; a failed write leaves no partial file behind.
class FileOps {
 public:
  virtual ~FileOps() = default;
  // Creates `path` (which must not exist, not even as a link) holding `text` with the permission
  // bits `mode`, flushed to the disk when `sync`.
  virtual std::error_code writeNew(const std::filesystem::path& path, std::string_view text, bool sync,
                                   unsigned mode = 0644);
  // Renames `from` over `to` in one step (POSIX rename).
  virtual std::error_code rename(const std::filesystem::path& from, const std::filesystem::path& to);
  // Removes a file; a file that is not there is no error.
  virtual std::error_code remove(const std::filesystem::path& path);
  // Flushes a folder's entries (names made, renamed or removed) to the disk.
  virtual std::error_code syncFolder(const std::filesystem::path& folder);
  // Reads a regular file whole; anything else (a link, a folder, a device, a pipe) is an error,
  // and so is a file larger than `limit` bytes. Never blocks on a pipe.
  virtual FileRead read(const std::filesystem::path& path,
                        std::size_t limit = std::numeric_limits<std::size_t>::max()) const;

  // The file system itself.
  static FileOps& real();
};

// A failed atomic write, with the system's reason.
class FileWriteError : public std::runtime_error {
 public:
  FileWriteError(const std::string& what, std::error_code code) : std::runtime_error(what), code_(code) {}
  std::error_code code() const { return code_; }

 private:
  std::error_code code_;
};

// The file's bytes, or nothing when it cannot be read.
std::optional<std::string> readWholeFile(const std::filesystem::path& path);

// Replaces `target` with `text`: the bytes go to a fresh file in `tempFolder` (on the same file
// system), which is then renamed over the target, so a reader, or the next start after a kill,
// sees either the old text or the new one, never a part. With `sync` the new file is on the disk
// before the rename (the caller syncs the target's folder). On failure the temporary file is
// removed and the target is as it was.
// The rename replaces a link named like the target, never what it points to.
std::error_code replaceFile(FileOps& ops, const std::filesystem::path& target, std::string_view text,
                            const std::filesystem::path& tempFolder, bool sync, unsigned mode = 0644);

// replaceFile on the real file system, without syncing; throws FileWriteError on failure.
void writeFileAtomically(const std::filesystem::path& target, std::string_view text,
                         const std::filesystem::path& tempFolder, unsigned mode = 0644);

// Makes a folder of the data folder (with its parents) when it is missing. One that is a
// symbolic link, or not a folder, is refused with FileAccessError: the game would write
// outside the data folder through it.
void makeDataSubfolder(const std::filesystem::path& folder);

// Whether the entry is a regular file itself (a link to one is not).
bool isPlainFile(const std::filesystem::directory_entry& entry);

}  // namespace lunhui
