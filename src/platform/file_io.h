#pragma once
// Whole-file reads and atomic whole-file writes, shared by the save store, the data-folder files,
// the web host's session token and the game data loader. Nothing here follows a symbolic link in
// the data folder: a link there could point the game's writes, or a listing, anywhere.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace lunhui {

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

// A file of the data folder: its bytes, or nothing when it is absent or may not be read (a
// link, not a regular file, too large, unreadable), which logs one warning.
std::optional<std::string> readWholeFile(const std::filesystem::path& path);

// Replaces `target` with `text`: the bytes go to a fresh file in `tempFolder` (on the same file
// system), which is then renamed over the target, so a reader, or the next start after a kill,
// sees either the old text or the new one, never a part. The fresh file is created anew with
// the given permission bits (never through an existing file or link of that name); the rename
// replaces a link named like the target, never what it points to. Throws std::runtime_error on
// failure.
void writeFileAtomically(const std::filesystem::path& target, std::string_view text,
                         const std::filesystem::path& tempFolder, unsigned mode = 0666);

// Makes a folder of the data folder (with its parents) when it is missing. One that is a
// symbolic link, or not a folder, is refused with FileAccessError: the game would write
// outside the data folder through it.
void makeDataSubfolder(const std::filesystem::path& folder);

// Whether the entry is a regular file itself (a link to one is not).
bool isPlainFile(const std::filesystem::directory_entry& entry);

}  // namespace lunhui
