#pragma once
// Whole-file and line access to plain files of the data folder. Names are plain file names;
// anything else ("", ".", "..", a "/" or NUL) is refused with SaveKeyError.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lunhui {

class Files {
 public:
  explicit Files(std::filesystem::path folder);

  bool exists(std::string_view name) const;
  void create(std::string_view name);  // empty, unless it exists
  std::optional<std::string> readAll(std::string_view name) const;
  // Replaces atomically; throws FileWriteError when the folder cannot take it.
  void writeAll(std::string_view name, std::string_view text);
  // Lines split at CR LF, LF or CR; a final line break ends the last line, it adds none.
  std::vector<std::string> readLines(std::string_view name) const;
  void writeLines(std::string_view name, const std::vector<std::string>& lines);  // each ends in LF
  void remove(std::string_view name);
  // The names of the folder's files (no folders), in the order the file system lists them.
  std::vector<std::string> list() const;

  static std::vector<std::string> splitLines(std::string_view text);

 private:
  std::filesystem::path pathOf(std::string_view name) const;
  std::filesystem::path folder_;
};

}  // namespace lunhui
