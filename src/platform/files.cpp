/*
 * Gives access to a folder's files by plain name, whole or as lines. Each named call builds its
 * path in pathOf, which checks the name first, and writes end in writeAll, which swaps the file in
 * atomically. The line methods are built on readAll, writeAll and splitLines.
 */
#include "platform/files.h"


#include "platform/file_io.h"
#include "platform/save_store.h"

namespace lunhui {

namespace fs = std::filesystem;

// The temporary files of its writes share the save store's folder.
constexpr const char* kTempFolder = FileSaveStore::kTempFolder;

// A folder that cannot be written yet plays on: the first write makes the temporary folder, or
// fails as a write.
Files::Files(fs::path folder) : folder_(std::move(folder)) {
  try {
    // A FileAccessError is not caught here, so a link or a non-folder under this name stops
    // construction.
    makeDataSubfolder(folder_ / kTempFolder);
  } catch (const fs::filesystem_error&) {
  }
}

fs::path Files::pathOf(std::string_view name) const {
  checkSaveKey(name);
  return folder_ / fs::path(std::string(name));
}

bool Files::exists(std::string_view name) const {
  std::error_code ec;
  return fs::is_regular_file(fs::symlink_status(pathOf(name), ec));
}

void Files::create(std::string_view name) {
  // A link counts as absent here, so the write replaces the link itself with an empty file.
  if (!exists(name)) writeAll(name, "");
}

std::optional<std::string> Files::readAll(std::string_view name) const { return readWholeFile(pathOf(name)); }

void Files::writeAll(std::string_view name, std::string_view text) {
  const fs::path target = pathOf(name);
  // Both kinds of folder trouble leave as FileWriteError, so callers handle one type for a failed
  // write.
  try {
    makeDataSubfolder(folder_ / kTempFolder);
  } catch (const fs::filesystem_error& e) {
    throw FileWriteError("cannot write " + target.string() + ": " + e.code().message(), e.code());
  } catch (const FileAccessError& e) {
    throw FileWriteError(e.what(), std::make_error_code(std::errc::too_many_symbolic_link_levels));
  }
  writeFileAtomically(target, text, folder_ / kTempFolder);
}

// For example, "a\r\n\nb" gives "a", "" and "b".
std::vector<std::string> Files::splitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::string current;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(std::move(current));
      // A moved-from string has no promised content, so it is emptied before the next line.
      current.clear();
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      current += c;
    }
  }
  if (!current.empty()) lines.push_back(std::move(current));
  return lines;
}

std::vector<std::string> Files::readLines(std::string_view name) const {
  auto text = readAll(name);
  return text ? splitLines(*text) : std::vector<std::string>{};
}

void Files::writeLines(std::string_view name, const std::vector<std::string>& lines) {
  // A line that itself holds a break is read back as two or more.
  std::string text;
  for (const auto& line : lines) {
    text += line;
    text += '\n';
  }
  writeAll(name, text);
}

void Files::remove(std::string_view name) {
  std::error_code ignored;
  fs::remove(pathOf(name), ignored);
}

std::vector<std::string> Files::list() const {
  std::vector<std::string> names;
  std::error_code ec;  // a folder that could not be made lists nothing
  // An error while listing ends the loop and keeps the names found so far.
  for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec))
    if (const fs::directory_entry& entry = *it; isPlainFile(entry) && isSaveKey(entry.path().filename().string()))
      names.push_back(entry.path().filename().string());
  return names;
}

}  // namespace lunhui
